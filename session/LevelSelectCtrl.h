#pragma once

#include "data/config/GameLevelConfig.h"
#include "generated/bindings/DaTingUICtrl_Base.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/DynamicScrollRect.h"

#include <functional>
#include <vector>

namespace bingo {

// The lobby's room carousel (Content/LevelSelect of "DaTingUI"): one card per room row, three in view,
// recycled by the scroll view's DynamicScrollRect. It opens with the highest open room second in view,
// steps one card per arrow tap and reports a tapped card's row through onSelectLevel. Main thread only.
class LevelSelectCtrl : public LevelSelectCtrl_Base {
public:
    using SelectLevel = std::function<void(const GameLevelConfig&)>;

    static constexpr const char* kTypeName = "LevelSelectCtrl";
    static constexpr float kMoveSeconds = 0.5F;
    static constexpr float kFadeSeconds = 0.3F;
    // Cards in view at once: the next arrow hides when the last of them is in view.
    static constexpr int kCardsInView = 3;

    // Set by the lobby; called with the tapped card's row, open or not.
    SelectLevel onSelectLevel;

    // The card shown at the left edge of the view: |content x / card width| rounded; 0 (logged once)
    // for a card template of width 0.
    [[nodiscard]] int GetNowLevelIndex();
    // The leading rows, in table order, open at the player's level; at least 1.
    [[nodiscard]] int GetMaxOpenLevel() const;
    void OnPrefClick() override;
    void OnNextClick() override;

protected:
    void Awake() override;
    void Start() override;
    // Drops onSelectLevel, which may hold the lobby that holds this list.
    void OnDestroy() override;
    void OnLevelListValueChanged(plat::Vector2 value) override;

private:
    void InitUI();
    void OnUpdateLevelItems(const plat::Ref<plat::Node>& item, int index);
    void OnSelectLevelItem(const GameLevelConfig& config);
    void UpdatePrefAndNextButton();
    void ShowAndHiddenButton(const plat::Ref<plat::ui::Button>& button, bool isShow);
    void JumpNowOpenPos();
    void MoveContentTo(float x);
    [[nodiscard]] int LastStartIndex() const;

    std::vector<GameLevelConfig> _allLevelConfigs;
    plat::Ref<plat::ui::RectTransform> _levelItemRect;
    plat::Ref<DynamicScrollRect> _dynamicScorllRect;
    float _itemWidth = 0.0F;
    bool zeroWidthLogged_ = false;
};

} // namespace bingo
