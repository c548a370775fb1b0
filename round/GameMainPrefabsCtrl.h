#pragma once

#include "generated/bindings/GameMainUICtrl_Base.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <string_view>

namespace bingo {

class BingoPanelCtrl;

// The round screen's holder of the templates the cards clone ("Content/GameMainPrefabs"): the item icon put
// on cells and flown by the power-up button, the mask a card lays over its grid to show a missed line, and
// the parent new item icons are made under before they move onto their cell. It also plays the effects of
// a claim on a card; each effect's sequence is linked to the card, so nothing of it runs once the card is
// gone.
class GameMainPrefabsCtrl : public GameMainPrefabsCtrl_Base {
public:
    static constexpr const char* kTypeName = "GameMainPrefabsCtrl";
    // The attached-data key under which a card keeps its bad-claim effect object.
    static constexpr std::string_view eEOKey = "errorEffect";
    // The effects call back this long after they start: right 2.3 s, bad claim 3.2 s, prevent 0.9 s.
    static constexpr float kEffectGrowSeconds = 0.5F;
    static constexpr float kCupRiseSeconds = 0.8F;
    static constexpr float kHeartDropSeconds = 0.5F;
    static constexpr float kHeartShakeSeconds = 0.7F;
    static constexpr float kEffectHoldSeconds = 1.0F;
    static constexpr float kPreventWaitSeconds = 0.1F;
    static constexpr float kPreventFlySeconds = 0.5F;
    static constexpr float kPreventShrinkSeconds = 0.3F;
    static constexpr int kPreventTrailSortingOrder = 2;

    // Receives the card the effect played on.
    using PanelCallback = std::function<void(const plat::Ref<BingoPanelCtrl>& panel)>;

    // The holder of the open round screen; none before one is made and once it is destroyed.
    [[nodiscard]] static plat::Ref<GameMainPrefabsCtrl> instance();

    [[nodiscard]] const plat::Ref<plat::Node>& typeIconPrefab() const { return _typeIconPrefab; }
    [[nodiscard]] const plat::Ref<plat::Node>& panleGridMask() const { return _panelGridMask; }
    [[nodiscard]] const plat::Ref<plat::Node>& tempObjParent() const { return _temObjParent; }

    // The right-claim effect over the card's grid: the title pops, the cup rises with the rank ball (shown
    // for a rank above 0), the title's letters wave; callback 2.3 s after the start. The effect stays on the
    // card. Nothing for no card.
    void ShowBingoRightEffect(const plat::Ref<BingoPanelCtrl>& panel, int rank,
                              const PanelCallback& callback);
    // The bad-claim effect over the card's grid, kept on the card under eEOKey: the banner pops, the broken
    // heart drops in and shakes, the tip pops; callback 3.2 s after the start. Nothing for no card.
    void ShowBingoErrorEffect(const plat::Ref<BingoPanelCtrl>& panel, const PanelCallback& callback);
    // A copy of the HUD's prevent effect flies from the defend button to the card and the bad-claim effect
    // shrinks away; callback 0.9 s after the start, at once when the card has no bad-claim effect.
    void ShowBadBingoPrenventEffect(const plat::Ref<BingoPanelCtrl>& panel, const PanelCallback& callback);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::weak_ptr<GameMainPrefabsCtrl> instance_;
};

} // namespace bingo
