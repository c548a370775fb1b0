#pragma once

#include "data/config/GameLevelConfig.h"
#include "generated/bindings/DaTingUICtrl_Base.h"
#include "platform/core/Ref.h"
#include "platform/io/Sprite.h"

#include <cstdint>
#include <string_view>

namespace bingo {

// One room card of the lobby's carousel (LevelItemPrefab): the front shows the room's picture and, while
// the room is locked, the level that opens it; the rules side shows the cost, the payouts and the
// player's puzzle progress in the room. Cards are recycled: Init fills one anew for another row.
class LevelItemPrefabCtrl : public LevelItemPrefabCtrl_Base {
public:
    static constexpr const char* kTypeName = "LevelItemPrefabCtrl";
    static constexpr std::string_view kLevelAtlas = "DatingLevelSprite";
    static constexpr std::string_view kUnlockPrefix = "Unlock At Level ";
    // From turning back to the front until a locked room's lock shows again.
    static constexpr double kLockReturnSeconds = 0.5;

    // Fills the card from the row; everything level-bound (picture, puzzle record) follows the row's
    // level. The card ends front side up.
    void Init(const GameLevelConfig& levelConfig);
    void CreatePayOuts(const GameLevelConfig& levelConfig);
    // The room's picture in the level atlas; null (logged by the loader) when it has none.
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadLevelSpriteByLevel(std::int32_t level);

    [[nodiscard]] bool isOpenLevel() const noexcept { return _isOpenLevel; }

    void OnContentTipClick() override;
    void OnRulerBackClick() override;

protected:
    void Awake() override;

private:
    void ShowLockWhenClosed();

    bool _isOpenLevel = false;
};

} // namespace bingo
