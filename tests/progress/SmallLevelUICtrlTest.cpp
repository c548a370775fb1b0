/*
 * Checks the board of numbered steps that a player climbs one at a time, in pages of fifteen with
 * a reward on every third step. The first tests check the page arithmetic and number scale alone;
 * the others put a player on a step with StandOn, open the board and move the clock with Run to
 * see the jump, the payment and the page turn. Step and rewards live in the KXPlayer singleton, so
 * they are set before Open. Draws come from the global random source, which has to be replaced
 * before the board draws from it.
 */
#include "progress/SmallLevelUICtrl.h"

#include "data/common/ItemType.h"
#include "data/config/GameLevelConfig.h"
#include "data/player/KXCCLevelData.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/core/Random.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/ui/Button.h"
#include "tests/progress/SmallLevelFixture.h"
#include "toolkit/base/EnumNames.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Board = SmallLevelUICtrl;

// One entry for each rewarded step of a page. All five are kinds the board pays, so a page opened
// on a valid step keeps this list instead of rolling a new one.
const std::vector<ItemType> kRewards{ItemType::Coin, ItemType::Diamond, ItemType::Power, ItemType::Card,
                                     ItemType::Coin};

// Every album card held, all levels together.
std::int32_t AlbumCards() {
    // Copies of the same card add up, so the difference between two calls is the number of cards
    // paid, even when a draw repeats a card already held.
    std::int32_t held = 0;
    for (const KXCCLevelData& level : KXCardCollectData::i()->levelDatas) {
        for (const std::int32_t count : level.cardCounds) {
            held += count;
        }
    }
    return held;
}

struct PageCase {
    std::int32_t step;
    std::int32_t first; // the step of item 0
    int standingItem;
    std::size_t rewardEntry; // of the page's last reward step ahead or on
};

TEST(SmallLevelPageTest, PagesHoldFifteenStepsWithEveryThirdRewarded) {
    const std::vector<PageCase> cases{{1, 1, 0, 0},   {2, 1, 1, 0},    {14, 1, 13, 4}, {15, 1, 14, 4},
                                      {16, 16, 0, 0}, {30, 16, 14, 4}, {31, 31, 0, 0}};
    // PageStart is the number of steps before the page: for step 30 it is 15, so the page's first
    // step is 16 and the player stands on item 30 - 16 = 14. Items count from 0, steps from 1.
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(Board::PageStart(c.step) + 1, c.first);
        EXPECT_EQ(Board::ItemIndex(c.step), static_cast<std::size_t>(c.standingItem));
    }
    // Entries start again on each page: step 15 is item 14, and 14 / 3 gives entry 4, while step
    // 18 is item 2 of the second page and gives entry 0.
    for (const auto& [step, entry] : std::vector<std::pair<std::int32_t, std::size_t>>{
             {3, 0}, {6, 1}, {9, 2}, {12, 3}, {15, 4}, {18, 0}, {30, 4}, {33, 0}}) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(Board::IsRewardStep(step));
        EXPECT_EQ(Board::RewardIndex(step), entry);
    }
    EXPECT_FALSE(Board::IsRewardStep(16));
}

// The scale falls with each digit from the third on and stops at 0.5, so numbers of six and seven
// digits share one size.
TEST(SmallLevelPageTest, LongNumbersAreScaledDown) {
    for (const auto& [step, scale] : std::vector<std::pair<std::int32_t, float>>{{1, 1.0F},
                                                                                 {99, 1.0F},
                                                                                 {100, 0.8F},
                                                                                 {999, 0.8F},
                                                                                 {1000, 0.7F},
                                                                                 {10000, 0.6F},
                                                                                 {100000, 0.5F},
                                                                                 {1000000, 0.5F}}) {
        SCOPED_TRACE(step);
        const plat::Vector3 shown = Board::NumberScale(step);
        EXPECT_FLOAT_EQ(shown.x, scale);
        EXPECT_FLOAT_EQ(shown.y, scale);
        // Only a number at full size keeps z at 1. The exact comparison works because scale comes
        // straight from the table's literals.
        EXPECT_FLOAT_EQ(shown.z, scale == 1.0F ? 1.0F : 0.0F);
    }
}

class SmallLevelTest : public SmallLevelFixture {};

TEST_F(SmallLevelTest, OpensWithEveryBoundChildAndThePageOfThePlayersStep) {
    for (const std::int32_t step : {1, 2, 14, 15, 16, 30, 31}) {
        SCOPED_TRACE(step);
        StandOn(step, kRewards);
        Open();
        for (const char* path :
             {"BigBackground", "Content", "Content/Buttons/ShareButton", "Content/Buttons/ContinueButton",
              "Content/SendDoor", "Content/Levels/LevelList", "Content/Levels/PlayerHeadPic",
              "Content/Levels/PlayerHeadPic/HeadPicButton",
              "Content/Levels/PlayerHeadPic/HeadPicButton/HeadPicImage", "Content/Levels/ItemPrefabs",
              "TopBarPos"}) {
            EXPECT_TRUE(ui_.Find(std::string(kScreen) + "/" + path)) << path;
        }
        ASSERT_EQ(ui_.Find(kList)->childCount(), Board::kPageSteps);
        const std::int32_t first = Board::PageStart(step) + 1;
        for (int index = 0; index < Board::kPageSteps; ++index) {
            const std::int32_t shown = first + index;
            SCOPED_TRACE(shown);
            EXPECT_EQ(Number(index), std::to_string(shown));
            EXPECT_EQ(State(index), shown == step ? "Now" : shown < step ? "Pass" : "NoPass");
            // Icons stand only on rewarded steps still ahead. From step 14 just item 14 has one,
            // for step 15 with entry 14 / 3 = 4; from step 15 the page has none left.
            const bool hasIcon = shown % 3 == 0 && shown > step;
            EXPECT_EQ(RewardIcon(index),
                      hasIcon ? EnumToText(kRewards[static_cast<std::size_t>(index / 3)]) : "");
        }
        EXPECT_EQ(ui_.Find(kHeadPic)->position(),
                  ItemNode(static_cast<int>(Board::ItemIndex(step)))->position());
        EXPECT_TRUE(ui_.IsActive(kShare));
        EXPECT_FALSE(ui_.IsActive(kContinue));
        UIManager::instance().Close(UITypeDefine::SmallLevelUI);
        Step(0.0);
    }
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(SmallLevelTest, ANewPlayersPageIsRolledFromTheShuffleAndSaved) {
    // Coin, Diamond, Power, Card shuffled by exchanges with 3, 3, 2, 3: Card, Coin, Power, Diamond.
    plat::Random::SetSource(std::make_shared<plat::ScriptedRandom>(std::initializer_list<int>{3, 3, 2, 3}));
    // With no reward list held, opening the board has to roll one, so the scripted source is
    // already in place here.
    StandOn(1, std::nullopt);
    Open();

    const std::vector<ItemType> rolled{ItemType::Card, ItemType::Coin, ItemType::Power, ItemType::Diamond,
                                       ItemType::Card};
    EXPECT_EQ(KXPlayer::i()->smallLevelRewards, rolled);
    // Entry 0 belongs to item 2, which is step 3, and entry 4 to item 14, which is step 15.
    for (int entry = 0; entry < 5; ++entry) {
        EXPECT_EQ(RewardIcon(entry * 3 + 2), EnumToText(rolled[static_cast<std::size_t>(entry)])) << entry;
    }
    // With the instance dropped, the next i() has to build the player anew, so a match comes from
    // storage and not from memory.
    KXPlayer::Destroy(false);
    EXPECT_EQ(KXPlayer::i()->smallLevelRewards, rolled) << "saved";
}

TEST_F(SmallLevelTest, AStepWithinAPageJumpsSavesAndPaysNothingOffARewardStep) {
    StandOn(1, kRewards);
    const std::int64_t coins = PlayerData::i()->coinCount;
    const std::int64_t gems = PlayerData::i()->diamonCount;
    Open();
    // 0.65 s lies inside the wait, 1.35 s in total is still inside the jump, and 1.45 s is past
    // its end at 1.4 s. The new step counts only once the jump has landed.
    Run(0.65);
    EXPECT_EQ(KXPlayer::i()->smallLevelOpen, 1) << "the step waits 0.7 s and jumps 0.7 s";
    Run(0.7);
    EXPECT_EQ(KXPlayer::i()->smallLevelOpen, 1);
    Run(0.1);
    EXPECT_EQ(KXPlayer::i()->smallLevelOpen, 2);
    EXPECT_EQ(State(0), "Pass");
    EXPECT_EQ(State(1), "Now");
    EXPECT_EQ(ui_.Find(kHeadPic)->position(), ItemNode(1)->position());
    EXPECT_EQ(PlayerData::i()->coinCount, coins);
    EXPECT_EQ(PlayerData::i()->diamonCount, gems);
    EXPECT_TRUE(ui_.IsActive(kContinue));
    EXPECT_FALSE(ui_.IsActive(kShare));

    KXPlayer::Destroy(false);
    EXPECT_EQ(KXPlayer::i()->smallLevelOpen, 2) << "saved";
    EXPECT_EQ(KXPlayer::i()->smallLevelRewards, kRewards) << "the page keeps its rewards";
}

// The range's upper end is excluded: with the highest draw, {100, 500} pays 499 coins and {1, 3}
// pays 2 units or cards.
struct LandingCase {
    ItemType kind;
    std::pair<int, int> range; // of the amount's draw; none asked for the gems
};

TEST_F(SmallLevelTest, LandingOnARewardStepPaysItsKind) {
    const std::int32_t cost = KXDataManager::GetLevelConfig(1)->cost;
    // A cost of 0 would let the Diamond case pass without any gems being paid.
    ASSERT_GT(cost, 0);
    for (const LandingCase& c : std::vector<LandingCase>{{ItemType::Coin, {100, 500}},
                                                         {ItemType::Diamond, {0, 0}},
                                                         {ItemType::Power, {1, 3}},
                                                         {ItemType::Card, {1, 3}}}) {
        SCOPED_TRACE(EnumToText(c.kind));
        // Answers with the top value of a range and records the ranges asked for, so both the
        // bounds and the amount can be checked.
        const auto random = std::make_shared<HighestRandom>();
        plat::Random::SetSource(random);
        // Step 3 pays entry 0.
        StandOn(
            2, std::vector<ItemType>{c.kind, ItemType::Coin, ItemType::Coin, ItemType::Coin, ItemType::Coin});
        // Read after StandOn and before Open, so the differences hold only what this landing paid.
        // All four balances are compared in each case, which also catches a payment of the wrong
        // kind.
        const std::int64_t coins = PlayerData::i()->coinCount;
        const std::int64_t gems = PlayerData::i()->diamonCount;
        const std::int32_t units = KXDataManager::GetAllToolsCount();
        const std::int32_t cards = AlbumCards();
        Open();
        EXPECT_EQ(RewardIcon(2), EnumToText(c.kind));
        Run(kStepSeconds + 0.1);
        ASSERT_EQ(KXPlayer::i()->smallLevelOpen, 3);

        EXPECT_EQ(RewardIcon(2), "") << "the icon goes when the step pays";
        const int highest = c.range.second - 1;
        EXPECT_EQ(PlayerData::i()->coinCount - coins, c.kind == ItemType::Coin ? highest : 0);
        EXPECT_EQ(PlayerData::i()->diamonCount - gems, c.kind == ItemType::Diamond ? cost : 0);
        EXPECT_EQ(KXDataManager::GetAllToolsCount() - units, c.kind == ItemType::Power ? highest : 0);
        EXPECT_EQ(AlbumCards() - cards, c.kind == ItemType::Card ? highest : 0);
        if (c.kind != ItemType::Diamond) {
            // The first range asked for is the amount's: the stored list is valid, so no shuffle
            // draws come before it.
            ASSERT_FALSE(random->ranges.empty());
            EXPECT_EQ(random->ranges.front(), c.range);
        }
        UIManager::instance().Close(UITypeDefine::SmallLevelUI);
        Step(0.0);
    }
}

TEST_F(SmallLevelTest, ADiamondStepWithoutARowForTheRoundsLevelPaysNothing) {
    // Gems are paid from the level table's row for this level. A number without a row leaves no
    // amount to pay, yet the step still counts.
    KXSwapValue::nowRounderPlayLevel = 9999;
    StandOn(2, std::vector<ItemType>{ItemType::Diamond, ItemType::Coin, ItemType::Coin, ItemType::Coin,
                                     ItemType::Coin});
    const std::int64_t gems = PlayerData::i()->diamonCount;
    Open();
    Run(kStepSeconds + 0.1);
    EXPECT_EQ(KXPlayer::i()->smallLevelOpen, 3);
    EXPECT_EQ(PlayerData::i()->diamonCount, gems);
}

TEST_F(SmallLevelTest, FromFourteenTheLastRewardThenThePageTurnsUnrewardedWithNewRewards) {
    StandOn(14, kRewards);
    const std::int64_t coinsBefore = PlayerData::i()->coinCount;
    Open();
    Run(kStepSeconds + 0.1);
    ASSERT_EQ(KXPlayer::i()->smallLevelOpen, 15);
    EXPECT_GT(PlayerData::i()->coinCount, coinsBefore) << "step 15 pays entry 4, a Coin";
    UIManager::instance().Close(UITypeDefine::SmallLevelUI);
    Step(0.0);

    // Set only after the first visit has paid, so that the coin draw of step 15 does not use up a
    // number meant for the new page's shuffle.
    plat::Random::SetSource(std::make_shared<plat::ScriptedRandom>(std::initializer_list<int>{3, 3, 2, 3}));
    const std::int64_t coins = PlayerData::i()->coinCount;
    const std::int64_t gems = PlayerData::i()->diamonCount;
    Open();
    // At 2.6 s the head has shrunk to nothing at the door but the step is still 15. The next 0.2 s
    // pass the moment when the step, the rewards and the items' numbers change together.
    Run(0.7 + 1.0 + 0.5 + 0.4);
    EXPECT_EQ(KXPlayer::i()->smallLevelOpen, 15) << "not before the content has faded out";
    EXPECT_FLOAT_EQ(ui_.Find(kHeadPic)->localScale().x, 0.0F);
    EXPECT_EQ(ui_.Find(kHeadPic)->position(),
              ui_.Find(std::string(kScreen) + "/Content/SendDoor")->position());
    Run(0.2);
    EXPECT_EQ(KXPlayer::i()->smallLevelOpen, 16);
    const std::vector<ItemType> rolled{ItemType::Card, ItemType::Coin, ItemType::Power, ItemType::Diamond,
                                       ItemType::Card};
    EXPECT_EQ(KXPlayer::i()->smallLevelRewards, rolled);
    EXPECT_EQ(Number(0), "16");
    EXPECT_EQ(Number(14), "30");
    EXPECT_EQ(State(0), "Now");
    EXPECT_EQ(RewardIcon(2), "Card");
    // Continue has to wait until the head is back at full size on item 0, which the next second
    // covers.
    EXPECT_FALSE(ui_.IsActive(kContinue));
    Run(1.0);
    EXPECT_FLOAT_EQ(ui_.Find(kHeadPic)->localScale().x, 1.0F);
    EXPECT_EQ(ui_.Find(kHeadPic)->position(), ItemNode(0)->position());
    EXPECT_TRUE(ui_.IsActive(kContinue));
    EXPECT_EQ(PlayerData::i()->coinCount, coins) << "the page turn pays nothing";
    EXPECT_EQ(PlayerData::i()->diamonCount, gems);

    KXPlayer::Destroy(false);
    EXPECT_EQ(KXPlayer::i()->smallLevelOpen, 16) << "saved";
    EXPECT_EQ(KXPlayer::i()->smallLevelRewards, rolled);
}

struct MendCase {
    std::int32_t step;
    std::optional<std::vector<ItemType>> rewards;
    std::int32_t mendedStep;
};

TEST_F(SmallLevelTest, AStepBelowOneOrABadRewardListIsMendedWhenTheBoardOpens) {
    // Each row has one defect: a step below 1 with a good list, or a good step with four entries,
    // an Xp entry or six entries. A step below 1 loses its good list too, so all rows end with the
    // rolled one.
    const std::vector<MendCase> cases{
        {0, kRewards, 1},
        {-4, kRewards, 1},
        {5, std::vector<ItemType>{ItemType::Coin, ItemType::Coin, ItemType::Coin, ItemType::Coin}, 5},
        {5,
         std::vector<ItemType>{ItemType::Coin, ItemType::Coin, ItemType::Xp, ItemType::Coin, ItemType::Coin},
         5},
        {5, std::vector<ItemType>(6, ItemType::Card), 5}};
    for (const MendCase& c : cases) {
        SCOPED_TRACE(c.step);
        // Each row needs a fresh script, since one shuffle takes all four numbers.
        plat::Random::SetSource(
            std::make_shared<plat::ScriptedRandom>(std::initializer_list<int>{3, 3, 2, 3}));
        StandOn(c.step, c.rewards);
        Open();
        EXPECT_EQ(KXPlayer::i()->smallLevelRewards,
                  (std::vector<ItemType>{ItemType::Card, ItemType::Coin, ItemType::Power, ItemType::Diamond,
                                         ItemType::Card}));
        EXPECT_EQ(Number(static_cast<int>(Board::ItemIndex(c.mendedStep))), std::to_string(c.mendedStep));
        EXPECT_EQ(State(static_cast<int>(Board::ItemIndex(c.mendedStep))), "Now");
        UIManager::instance().Close(UITypeDefine::SmallLevelUI);
        Step(0.0);
        EXPECT_EQ(KXPlayer::i()->smallLevelOpen, c.mendedStep);
    }
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(SmallLevelTest, ContinueClosesAtOnceAndRunsTheChainsNextStep) {
    StandOn(1, kRewards);
    Open();
    Run(kStepSeconds + 0.6);
    ASSERT_TRUE(ui_.IsActive(kContinue));
    // Taken before the tap so that the reference itself can tell: it tests false once its
    // component is destroyed.
    const auto button = ui_.Find(kContinue)->GetComponent<plat::ui::Button>();
    ASSERT_TRUE(ui_.Click(kContinue));
    EXPECT_FALSE(button) << "destroyed at once: no second tap can reach it";
    EXPECT_TRUE(UIManager::instance().FindItem(UITypeDefine::GameReadingUI)) << "the waiting room asked for";
    EXPECT_FALSE(UIManager::instance().FindItem(UITypeDefine::SmallLevelUI));
    Step(0.0);
    EXPECT_FALSE(ui_.Find(kScreen));
}

TEST_F(SmallLevelTest, ShareOpensTheShareScreen) {
    StandOn(1, kRewards);
    Open();
    // Share has to be tapped before the jump lands, because Continue then takes its place.
    ASSERT_TRUE(ui_.Click(kShare));
    EXPECT_TRUE(UIManager::instance().FindItem(UITypeDefine::ShareAndGiftUI));
}

} // namespace
} // namespace bingo::test
