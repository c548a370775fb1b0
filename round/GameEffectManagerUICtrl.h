#pragma once

#include "data/common/CardReward.h"
#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "generated/bindings/GameEffectManagerUICtrl_Base.h"
#include "platform/anim/Sequence.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/io/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The round effects overlay, a screen over all others for the whole session: the pop-up of album cards
// just won, a reward dialog whose items fly to the top bar on confirm, the 3-2-1 countdown of a round and
// the flash of a screenshot shrinking into its place. Each effect refuses a request while it shows. Its
// delays are tweens linked to the overlay, so nothing of a destroyed overlay runs later.
//
// The reward dialog keeps its request as attached values on its object: "close" (it is closing), "re"
// (the rewards shown) and "cb" (the confirm callback). Main thread only.
class GameEffectManagerUICtrl : public GameEffectManagerUICtrl_Base {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kTypeName = "GameEffectManagerUICtrl";
    static constexpr std::size_t kMaxShownCards = 4;
    static constexpr float kCardShowSeconds = 2.5F;
    static constexpr float kCardEffectSeconds = 3.0F;
    static constexpr float kRewardFlySeconds = 1.0F;
    static constexpr float kRewardCloseSeconds = 0.5F;
    static constexpr float kFigureStepSeconds = 0.5F;
    static constexpr float kFigureEndScale = 3.0F;
    static constexpr float kLightFadeSeconds = 0.3F;
    static constexpr float kCaptureWaitSeconds = 0.2F;
    static constexpr float kCaptureShrinkSeconds = 0.5F;
    static constexpr std::string_view kCloseKey = "close";
    static constexpr std::string_view kRewardsKey = "re";
    static constexpr std::string_view kConfirmKey = "cb";

    // The overlay while it lives; none once it is destroyed.
    [[nodiscard]] static plat::Ref<GameEffectManagerUICtrl> instance();
    // Opens the overlay once, as an untracked screen; nothing while one lives.
    static void Init();
    // Destroys the overlay when one lives.
    static void Close();

    // Pops up the first kMaxShownCards cards; callback runs after kCardEffectSeconds, or at once (nothing
    // shown) for an empty list or while the pop-up shows.
    void ShowCollectCard(const std::vector<CardReward>& cards, const Callback& callback);
    // The reward dialog; dropped (clickSure never runs) for an empty list or while the dialog shows.
    void ShowRewardTip(const std::string& title, const std::string& tip,
                       const std::vector<ToolsItem>& rewards, const Callback& clickSure);
    void ShowRewardTip(const std::string& title, const std::string& tip, ItemType type, int count,
                       const Callback& clickSure);
    // The countdown, not started: the caller appends it to its own sequence.
    [[nodiscard]] plat::anim::SequencePtr ShowGameStartTime();
    // The screenshot shrinks to savePos (world position) and callback runs once; nothing (no callback)
    // without a picture or while the flash shows.
    void ShowCaptureScreen(const plat::Ref<plat::Sprite>& capture, plat::Vector3 savePos,
                           const Callback& callback);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DoClickRewardTipOk();
    void ShowCardItem(const plat::Ref<plat::Node>& item, const CardReward& card);

    static inline std::weak_ptr<GameEffectManagerUICtrl> instance_;
};

} // namespace bingo
