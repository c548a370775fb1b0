#pragma once

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/net/p43_respone.h"
#include "generated/bindings/SummaryUICtrl_Base.h"
#include "platform/anim/Sequence.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "progress/SummaryRewards.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bingo {

// The round summary (template "SummaryUI"), opened by the round screen when a round ends. It pays what the
// round collected with a timed sequence (reward row, doublings, flights, pay-out and the XP bar), offers the
// reward box opened with keys, and on Continue starts the post-round chain: one level-up screen per pending
// level-up, the puzzle map, then the waiting room. The chain's screens hand it back through
// DoSummaryCountine with their own closing steps. The bodies are split by concern: SummaryUICtrl.cpp (the
// screen and its sequence), SummaryBox.cpp (the reward box) and SummaryChain.cpp (the chain). Main thread
// only.
class SummaryUICtrl : public SummaryUICtrl_Base {
public:
    using NextStep = std::function<void()>;
    // A chain screen's closing step: it closes its screen and runs next once it has closed.
    using CloseAction = std::function<void(const NextStep& next)>;

    static constexpr const char* kTypeName = "SummaryUICtrl";
    // The sequence, from the start.
    static constexpr double kStartPauseSeconds = 1.0;
    static constexpr float kItemStartScale = 3.0F;
    static constexpr double kItemSeconds = 0.5;
    static constexpr double kItemsRestSeconds = 0.1;
    static constexpr double kDoubleSeconds = 1.0;
    static constexpr float kFlyEndScale = 0.5F;
    // From the flights to the reward sound, and to the pay-out.
    static constexpr double kRewardSoundSeconds = 0.5;
    static constexpr double kFlightsSeconds = 1.5;
    // The XP bar: its move, and after a level-up the pause, the shake and the run back to 0.
    static constexpr double kBarMoveSeconds = 1.0;
    static constexpr double kLevelUpPauseSeconds = 0.5;
    static constexpr double kLevelShakeSeconds = 0.5;
    static constexpr double kBarResetSeconds = 1.0;
    static constexpr double kContinueFadeSeconds = 0.5;
    // From Continue shown to the task dialog, online.
    static constexpr double kTaskDialogSeconds = 3.0;
    // The box timeline: the pause before each reward but the first, then the box's clip and the reward.
    static constexpr double kBoxPauseSeconds = 1.0;
    static constexpr double kBoxPauseAfterCardSeconds = 3.5;
    static constexpr double kBoxClipDelaySeconds = 0.1;
    static constexpr double kBoxRewardDelaySeconds = 0.7;
    static constexpr double kBoxRiseSeconds = 1.0;
    static constexpr float kBoxRiseHeight = 100.0F;
    static constexpr double kBoxFadeSeconds = 0.5;
    static constexpr double kBoxRewardLingerSeconds = 0.5;
    // From the box's XP flight to its XP step.
    static constexpr double kBoxXpStepSeconds = 1.0;
    static constexpr double kCloseSeconds = 0.5;
    // The near-rank panel's slides.
    static constexpr double kRankSlideSeconds = 0.5;

    // The live summary; none while there is none.
    [[nodiscard]] static plat::Ref<SummaryUICtrl> instance();

    // One step of the post-round chain: runs closeAciton with the chain's next step (level-up screens,
    // puzzle map, then the waiting room). Every chain screen's Continue calls it with its own closing step.
    static void DoSummaryCountine(const CloseAction& closeAciton);
    // A copy of the point icon, without children, moved to endPos (world) in time seconds, then destroyed.
    void FlyPointText(plat::Vector3 endPos, double time);

    void OnContinueButtonClick() override;
    void OnBoxRewardClick();

protected:
    void Awake() override;
    void Start() override;

private:
    // One drawn box reward and whether its data change has happened.
    struct BoxReward {
        ToolsItem item;
        bool applied = false;
    };

    void InitScreen();
    // The XP step's bar animation (LerpUpdateLevelSlider); none when the step made nothing.
    [[nodiscard]] plat::anim::SequencePtr LerpUpdateLevelSlider(const SummaryRewards::XpStep& step);
    void PlaySequence();
    [[nodiscard]] std::vector<plat::Ref<plat::Node>> ShownRewardItems() const;
    // The doubling effect on a reward item, its text counting from `from` to `to`.
    void PlayDoubleEffect(ItemType icon, const plat::Ref<plat::Node>& item, std::int32_t from,
                          std::int32_t to);
    void FlyRewards();
    void PayOut();
    void ShowContinue();
    void OpenTaskDialog();

    void PlayBoxTimeline();
    // A hidden copy of the reward template under the box, showing the reward.
    [[nodiscard]] RewardItem_IC MakeBoxReward(const ToolsItem& item);
    void ApplyBoxReward(std::size_t index);
    // Marks the reward applied and tells the chain observer.
    static void MarkApplied(BoxReward& reward);
    // Applies, without animation, every drawn reward not applied yet.
    void ApplyUnappliedBoxRewards();
    void RunBoxXpStep(std::size_t index);

    void ShowRankList();
    void HideRankList();
    // The summary's closing step.
    void CloseAndContinue(const NextStep& next);
    // The chain's next step: a level-up, the puzzle map, or the waiting room.
    static void RunNextStep();
    static void OpenWaitingRoom();

    static inline std::weak_ptr<SummaryUICtrl> instance_;
    static inline std::vector<ItemType> _rewardShows;

    std::int32_t _coinCount = 0;
    std::int32_t _diamonCount = 0;
    std::int32_t _xpCount = 0;
    std::int32_t _bingoCount = 0;
    std::int32_t _boxCount = 0;
    std::int32_t _powerCount = 0;
    bool _isShowBingoBall = true;
    bool _boxIsOpen = false;
    static constexpr std::array<ItemType, 4> _rewardTypes{ItemType::Xp, ItemType::Coin, ItemType::Diamond,
                                                          ItemType::Power};
    std::optional<p43_respone> _rankDatas;
    bool _rankListShowPlayed = false;

    SummaryRewards::Amounts amounts_;
    SummaryRewards::XpStep roundXpStep_;
    std::vector<BoxReward> boxRewards_;
    bool isClosing_ = false;
};

} // namespace bingo
