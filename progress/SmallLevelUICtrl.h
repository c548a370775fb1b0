#pragma once

#include "data/common/ItemType.h"
#include "generated/bindings/SmallLevelUICtrl_Base.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace bingo {

// The step board (template "SmallLevelUI"), a screen of the post-round chain opened by its UITypeDefine entry
// alone after a round that paid a bingo. The player's head picture stands on step KXPlayer::smallLevelOpen of
// a page of kPageSteps steps; each opening advances it one step and pays the landing step's reward, or, from
// a page's last step, leads it through the door onto the first step of a new page with newly rolled rewards.
// Continue closes the screen at once and runs the chain's next step (SummaryUICtrl::DoSummaryCountine).
// Main thread only.
class SmallLevelUICtrl : public SmallLevelUICtrl_Base {
public:
    static constexpr const char* kTypeName = "SmallLevelUICtrl";
    static constexpr std::int32_t kPageSteps = 15;
    // Every kRewardEvery-th step carries one of the page's kPageRewards rewards.
    static constexpr std::int32_t kRewardEvery = 3;
    static constexpr std::size_t kPageRewards = 5;
    // The reward kinds in the order of the templates of "ItemPrefabs".
    static constexpr std::array<ItemType, 4> kPrefabTypes{ItemType::Coin, ItemType::Diamond, ItemType::Power,
                                                          ItemType::Card};
    static constexpr double kStepDelaySeconds = 0.7;
    static constexpr float kJumpSeconds = 0.7F;
    static constexpr float kJumpHeight = 10.0F;
    static constexpr double kDoorDelaySeconds = 1.0;
    static constexpr float kPageTurnSeconds = 0.5F;
    static constexpr float kContinueFadeSeconds = 0.5F;
    // Coins in [kCoinMin, kCoinMax); units and cards in [kCountMin, kCountMax).
    static constexpr std::int32_t kCoinMin = 100;
    static constexpr std::int32_t kCoinMax = 500;
    static constexpr std::int32_t kCountMin = 1;
    static constexpr std::int32_t kCountMax = 3;

    // The step before the first of step's page (0, 15, 30, …); step counts from 1.
    [[nodiscard]] static std::int32_t PageStart(std::int32_t step);
    // The child of "LevelList" that shows step.
    [[nodiscard]] static std::size_t ItemIndex(std::int32_t step);
    [[nodiscard]] static bool IsRewardStep(std::int32_t step);
    // The entry of KXPlayer::smallLevelRewards that step pays (a reward step's).
    [[nodiscard]] static std::size_t RewardIndex(std::int32_t step);
    // The scale of step's number texts: smaller for longer numbers.
    [[nodiscard]] static plat::Vector3 NumberScale(std::int32_t step);
    // Rolls the page's rewards (a shuffle of kPrefabTypes, the first repeated as the fifth) into KXPlayer and
    // saves it.
    static void CreateSmallLevelReward();

protected:
    void Awake() override;
    void Start() override;

    void OnShareButtonClick() override;
    void OnContinueButtonClick() override;

private:
    // Mends a step below 1 or a reward list that is not kPageRewards of kPrefabTypes' kinds.
    static void MendProgress();
    // Shows the page of the player's step: numbers, states and the icons of the rewards still ahead.
    void InitUI();
    void ShowStep(const plat::Ref<plat::Node>& item, std::int32_t step, std::int32_t standing) const;
    [[nodiscard]] plat::Ref<plat::Node> StepItem(std::int32_t step) const;
    void PlaceHeadPic();
    // Advances one step, then shows Continue.
    void DoStep();
    void JumpWithinPage(std::int32_t from);
    void TurnPage();
    // Pays the reward of the step just reached, if it is a reward step.
    void DoJumpReward(std::int32_t step);
    // Tells the chain observer where the head picture landed and what the step paid.
    static void TellLanding(std::int32_t step, ItemType kind, std::int32_t amount);
    void ShowContinue();

    plat::Ref<plat::Node> _headPicPosItem;
};

} // namespace bingo
