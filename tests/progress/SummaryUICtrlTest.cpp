/*
 * Runs the summary dialog on the fixture's clock and checks what it shows and when. A test first
 * prepares the player and the collected items, then opens the dialog, which reads them at that
 * point, and then waits for one moment after another. Waits must follow the order of events, since
 * a moment already past would be reported late. The parameterised tests share the base fixture and
 * take their timings from tables.
 */
#include "SummaryFixture.h"
#include "progress/KXGameTaskManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class SummaryUICtrlTest : public SummaryFixture {
protected:
    // Within the frame of the moment or the next: never a frame early.
    static void ExpectAt(std::optional<double> seen, double expected, const std::string& what) {
        // A failed ASSERT leaves only this helper: the empty value is not read below, but the
        // calling test goes on.
        ASSERT_TRUE(seen.has_value()) << what << " never happened";
        // The small margin absorbs rounding in the summed frame times.
        EXPECT_GE(*seen, expected - 1e-6) << what;
        EXPECT_LT(*seen, expected + kFrame + 1e-6) << what;
    }
};

TEST_F(SummaryUICtrlTest, OpensWithEveryBoundChildInTheTemplatesStates) {
    Collect({{ItemType::Coin, 120}, {ItemType::Xp, 30}});
    Open();
    ASSERT_TRUE(SummaryOpen());
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);

    const plat::Ref<plat::Node> row = Find("Content/AllRewardItems");
    ASSERT_TRUE(row);
    std::vector<std::string> order;
    for (int i = 0; i < row->childCount(); ++i) {
        order.push_back(row->GetChild(i)->name());
    }
    // The children stand in display order rather than by number, with XP first and coins second.
    EXPECT_EQ(order, (std::vector<std::string>{"RewardItem3", "RewardItem1", "RewardItem2", "RewardItem4",
                                               "RewardItem5"}));
    EXPECT_TRUE(ui_.IsActive(Path("Content/AllRewardItems/RewardItem3/XpRewardsIcon")));
    EXPECT_TRUE(ui_.IsActive(Path("Content/AllRewardItems/RewardItem1/CoinRewardsIcon")));
    // An item with a count of 0 stays hidden, so a round with only coins and XP shows two of the
    // five.
    EXPECT_FALSE(ui_.IsActive(Path("Content/AllRewardItems/RewardItem2/DiamonRewardsIcon")));
    EXPECT_FALSE(ui_.IsActive(Path("Content/AllRewardItems/RewardItem4/PowerRewardsIcon")));
    EXPECT_FALSE(ui_.IsActive(Path("Content/AllRewardItems/RewardItem5/PointRewardsIcon")));
    EXPECT_EQ(ui_.Text(Path("Content/AllRewardItems/RewardItem1/CoinRewardsCount")), "120");
    EXPECT_EQ(ui_.Text(Path("Content/AllRewardItems/RewardItem3/XpRewardsCount")), "30");
    EXPECT_EQ(ui_.Text(Path("Content/LevelAndBox/level/LevelText")), "LV.1");
    EXPECT_TRUE(ui_.IsActive(Path("Content/ContentBackground/BackgroundTitle")));
    EXPECT_FALSE(ui_.IsActive(Path("Content/BingoRankBall")));
    EXPECT_FALSE(ui_.IsActive(Path("Content/LevelAndBox/BoxReward")));
    EXPECT_FALSE(ui_.IsActive(Path("Content/ContinueButton")));
    EXPECT_FALSE(ui_.IsActive(Path("Content/FlyItem")));
    EXPECT_FALSE(ui_.IsActive(Path("Content/RewardItem")));
    EXPECT_FALSE(ui_.IsActive(Path("GameFinishRankObj")));
    EXPECT_TRUE(Find("TopBarPos"));
}

TEST_F(SummaryUICtrlTest, ABingoShowsTheBallInPlaceOfTheTitle) {
    Collect({{ItemType::Bingo, 2}});
    Open();
    EXPECT_FALSE(ui_.IsActive(Path("Content/ContentBackground/BackgroundTitle")));
    EXPECT_TRUE(ui_.IsActive(Path("Content/BingoRankBall")));
    EXPECT_EQ(ui_.Text(Path("Content/BingoRankBall/BingoRankText")), "2");
}

// Pay-out at 2.5 s + 0.5 s per shown item + 0.1 s (none without items) + 1 s per doubling; the reward sound
// 1 s before it; Continue at once without XP, after the bar's 1 s with XP, after 2.5 s with a level-up.
struct ClockCase {
    const char* name;
    std::map<ItemType, std::int32_t> tally;
    // Chooses the starting experience: either the row's XP completes the level or it stays far
    // from doing so.
    bool levelUp;
    double payOut;
    // Counted from the pay-out, not from the opening.
    double continueAfter;
    std::int64_t coinsPaid;
};

// The second base adds GetParam to the existing fixture.
class SummaryClockTest : public SummaryUICtrlTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SummaryClockTest, PaysOutAndShowsContinueOnTime) {
    const ClockCase& row = GetParam();
    if (row.levelUp) {
        // The argument matches the 10 XP collected in the level-up row.
        NearLevelUp(10);
    } else {
        FarFromLevelUp();
    }
    Collect(row.tally);
    // Read before opening. The wait below takes any change of the balance as the pay-out, so each
    // row must collect some coins.
    const std::int64_t coinsBefore = Coins();
    const double start = Open();

    const auto rewardSound = TimeOf([this] { return SoundsPlayed("reward") > 0; });
    ExpectAt(rewardSound, start + row.payOut - 1.0, "the reward sound");
    const auto paid = TimeOf([&] { return Coins() != coinsBefore; });
    ExpectAt(paid, start + row.payOut, "the pay-out");
    EXPECT_EQ(Coins() - coinsBefore, row.coinsPaid);
    const auto shown = TimeOf([this] { return ui_.IsActive(Path("Content/ContinueButton")); });
    ExpectAt(shown, start + row.payOut + row.continueAfter, "Continue");
    EXPECT_EQ(PlayerData::i()->playerLevel, row.levelUp ? 2 : 1);
    EXPECT_EQ(ui_.Text(Path("Content/LevelAndBox/level/LevelText")), row.levelUp ? "LV.2" : "LV.1");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryClockTest,
    ::testing::Values(ClockCase{"CoinsOnly", {{ItemType::Coin, 100}}, false, 3.1, 0.0, 100},
                      ClockCase{
                          "CoinsAndXp", {{ItemType::Coin, 100}, {ItemType::Xp, 10}}, false, 3.6, 1.0, 100},
                      ClockCase{"LevelUp", {{ItemType::Coin, 100}, {ItemType::Xp, 10}}, true, 3.6, 2.5, 100},
                      ClockCase{"DoubleXp",
                                {{ItemType::Coin, 100}, {ItemType::Xp, 10}, {ItemType::DoubleXp, 1}},
                                false,
                                4.6,
                                1.0,
                                100},
                      ClockCase{"DoubleAllWinWithoutGems",
                                {{ItemType::Coin, 100}, {ItemType::DoubleAllWin, 1}},
                                false,
                                4.1,
                                0.0,
                                200},
                      ClockCase{"BothDoublings",
                                {{ItemType::Coin, 100}, {ItemType::DoubleXp, 1}, {ItemType::DoubleAllWin, 1}},
                                false,
                                5.1,
                                0.0,
                                200}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SummaryUICtrlTest, WithoutItemsContinueShowsAtThePayOut) {
    const double start = Open();
    // With no items the extra 0.1 s falls away as well, so the pay-out is due at 2.5 s and the
    // sound at 1.5 s.
    ExpectAt(TimeOf([this] { return SoundsPlayed("reward") > 0; }), start + 1.5, "the reward sound");
    ExpectAt(TimeOf([this] { return ui_.IsActive(Path("Content/ContinueButton")); }), start + 2.5,
             "Continue");
}

TEST_F(SummaryUICtrlTest, DoubleXpCountsTheTextUpAndCreditsTwice) {
    // Leaves room for the full credit of 2 * 15 = 30; near a level-up it would be cut at the need.
    FarFromLevelUp();
    Collect({{ItemType::Xp, 15}, {ItemType::DoubleXp, 1}});
    Open();
    // Credited at the start, shown doubled once the doubling step has counted.
    EXPECT_EQ(PlayerData::i()->exper, 30);
    // Still short of the pay-out, due at 2.5 + 0.5 + 0.1 + 1 = 4.1 s, so the text reaches its
    // doubled value before then.
    Run(3.0);
    EXPECT_EQ(ui_.Text(Path("Content/AllRewardItems/RewardItem3/XpRewardsCount")), "30");
}

// Online a finished task opens the task dialog 3 s after Continue shows; offline, or with no finished task,
// it never opens.
struct TaskCase {
    const char* name;
    bool online;
    bool finished;
    bool opens;
};

class SummaryTaskDialogTest : public SummaryUICtrlTest, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(SummaryTaskDialogTest, OpensOnlyOnlineForAFinishedTask) {
    const TaskCase& row = GetParam();
    // Only the online rows switch, as the fixture starts offline.
    if (row.online) {
        GoOnline();
        ASSERT_TRUE(KXSwapValue::isPlayOnline);
    }
    KXGameTaskManager::instance().nowRounderHaveFinish = row.finished;
    Collect({{ItemType::Coin, 100}});
    Open();
    const auto dialogOpen = [] {
        return static_cast<bool>(UIManager::instance().FindItem(UITypeDefine::GameTaskUI));
    };
    const auto shown = TimeOf([this] { return ui_.IsActive(Path("Content/ContinueButton")); });
    ASSERT_TRUE(shown.has_value());
    // The dialog must not be open yet when Continue appears.
    EXPECT_FALSE(dialogOpen());
    // Waits longer than the 3 s delay, so that in the rows where nothing should open, a dialog
    // that did open would be seen.
    const auto opened = TimeOf(dialogOpen, 5.0);
    if (row.opens) {
        ExpectAt(opened, *shown + 3.0, "the task dialog");
    } else {
        EXPECT_FALSE(opened.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryTaskDialogTest,
                         ::testing::Values(TaskCase{"OnlineFinished", true, true, true},
                                           TaskCase{"OnlineNothingFinished", true, false, false},
                                           TaskCase{"OfflineFinished", false, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SummaryUICtrlTest, FlyPointTextMovesAChildlessCopyAndDestroysIt) {
    Open();
    const auto summary = SummaryUICtrl::instance();
    ASSERT_TRUE(summary);
    const int childrenBefore = summary->node()->childCount();
    summary->FlyPointText({100.0F, 50.0F, 0.0F}, 0.5);
    ASSERT_EQ(summary->node()->childCount(), childrenBefore + 1);
    // The copy is added as the last child, so the old count is its index.
    const auto copy = summary->node()->GetChild(childrenBefore);
    EXPECT_EQ(copy->childCount(), 0);
    // 0.3 s lies within the 0.5 s flight and 0.3 + 0.4 = 0.7 s past its end. The reference held
    // here does not keep the node alive: it turns false once the node is destroyed.
    Run(0.3);
    EXPECT_TRUE(copy);
    Run(0.4);
    EXPECT_FALSE(copy);
}

} // namespace
} // namespace bingo::test
