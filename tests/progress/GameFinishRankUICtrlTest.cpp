/*
 * Starts the summary's near-rank panel in a test world, feeds it answers through InitUI and reads
 * the result back from the row objects of its scroll list. The season hooks are replaced by
 * lambdas over the fixture's standing_ and listeners_, so a test sets the player's bracket through
 * one and plays the tournament clock through the other. Apart from the check that play leaves the
 * panel hidden, the tests call StartPanel first, since it opens the summary the panel lives in. A
 * frame is stepped between InitUI and reading the rows.
 */
#include "progress/GameFinishRankUICtrl.h"

#include "SummaryFixture.h"
#include "data/common/UserBaseInfo.h"
#include "data/common/UserPointItem.h"
#include "data/config/RankConfig.h"
#include "data/config/TableDataMannager.h"
#include "data/net/p43_respone.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/ui/RectTransform.h"
#include "progress/ProgressHooks.h"
#include "toolkit/AttachDataExtention.h"
#include "toolkit/DynamicScrollRect.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr const char* kPanel = "GameFinishRankObj";

// Ranks are given from zero, as the answer carries them: 1233 is shown as "#1,234".
UserPointItem Entry(const std::string& gameId, std::int32_t rank, std::int32_t point) {
    UserBaseInfo player;
    player.gameId = gameId;
    player.name = "Player " + gameId;
    // The struct takes the point before the rank, the reverse of this function's parameters; both
    // are integers, so a swap would compile unnoticed.
    return UserPointItem{player, point, rank};
}

// The summary's near-rank panel, shown and started by the test (play never shows it), with the tournament
// clock's listeners kept.
class GameFinishRankTest : public SummaryFixture {
protected:
    // "me" becomes the own id, which is how the tests mark the entry that should get the own-row
    // background and share.
    GameFinishRankTest() {
        PlayerData::i()->gameId = "me";
        // Reads standing_ when called, not when installed, so a test may still change the bracket
        // after StartPanel as long as it does so before InitUI.
        ProgressHooks::seasonStanding().sefRankinfo = [this] { return standing_; };
        ProgressHooks::seasonStanding().AddTimeUpdate =
            [this](const SeasonStandingHooks::TimeListener& listener) { listeners_.push_back(listener); };
        // std::erase drops the entries equal to the given listener, so TimeListener must be
        // comparable with ==, which a plain std::function is not.
        ProgressHooks::seasonStanding().RemoveTimeUpdate =
            [this](const SeasonStandingHooks::TimeListener& listener) { std::erase(listeners_, listener); };
    }

    // The panel goes with the world after this fixture's members: back to the hooks that keep nothing.
    ~GameFinishRankTest() override { ProgressHooks::instance().Reset(); }
    // The installed hooks hold this, so a copy would leave them pointing at the first object.
    GameFinishRankTest(const GameFinishRankTest&) = delete;
    GameFinishRankTest& operator=(const GameFinishRankTest&) = delete;

    // The panel is inactive after Open, so it is activated by hand and given one frame to start;
    // its clock listener is registered by the time this returns.
    plat::Ref<GameFinishRankUICtrl> StartPanel() {
        Open();
        const plat::Ref<plat::Node> panel = Find(kPanel);
        panel->SetActive(true);
        Step();
        return panel->GetComponent<GameFinishRankUICtrl>();
    }

    // The text of child of the row object showing the data row index.
    [[nodiscard]] std::string RowText(int index, const std::string& child) const {
        // Looks the row up by dataIndex rather than by its place in the list, so the order in
        // which the list keeps its row objects does not matter. A missing row gives a text that
        // shows up plainly in a failed comparison; a wrong child path is not caught and would be
        // dereferenced.
        const auto list = Find(std::string(kPanel) + "/RankListRect")->GetComponent<DynamicScrollRect>();
        for (const DymicScrollItem& item : list->itemList()) {
            if (item.dataIndex == index) {
                return item.obj->Find(child)->GetComponent<plat::ui::Text>()->text();
            }
        }
        return "(no row)";
    }

    // Gives an empty reference when no object shows the index; the tests dereference the result
    // directly, so they ask for rows that their answer contains.
    [[nodiscard]] plat::Ref<plat::Node> RowNode(int index) const {
        const auto list = Find(std::string(kPanel) + "/RankListRect")->GetComponent<DynamicScrollRect>();
        for (const DymicScrollItem& item : list->itemList()) {
            if (item.dataIndex == index) {
                return item.obj;
            }
        }
        return {};
    }

    // What the panel is told about the player's own standing; the tests set just its rankIndex,
    // the index into the RankConfig brackets.
    SelfRankInfo standing_;
    std::vector<SeasonStandingHooks::TimeListener> listeners_;
};

// Runs six seconds after a round with coins and a bingo, long enough for Continue to appear, so
// the panel is checked once the summary has played out.
TEST_F(GameFinishRankTest, PlayNeverShowsThePanel) {
    Collect({{ItemType::Coin, 100}, {ItemType::Bingo, 1}});
    Open();
    Run(6.0);
    EXPECT_TRUE(ui_.IsActive(Path("Content/ContinueButton")));
    EXPECT_FALSE(ui_.IsActive(Path(kPanel)));
}

TEST_F(GameFinishRankTest, AnAnswerFillsTheRowsAndTheOwnRowShowsItsBracketShare) {
    const auto brackets = TableDataMannager::instance().GetTableRowDatas<RankConfig>();
    ASSERT_TRUE(brackets);
    // Bracket 0 must not also be the last one, because the last bracket shows no share and the
    // check below would then fail for the wrong reason.
    ASSERT_GE(brackets->size(), 2U);
    const plat::Ref<GameFinishRankUICtrl> panel = StartPanel();
    ASSERT_TRUE(panel);
    // The row template has to be hidden once the panel has started, or it would show as an extra
    // row.
    EXPECT_FALSE(Find(std::string(kPanel) + "/RankListRect/Viewport/RankRulerList/RulerItem")->activeSelf());

    standing_.rankIndex = 0;
    // The own entry sits in the middle, so that both a row before it and a row after it can be
    // checked. In the filled answers of these tests the first number equals the number of entries.
    panel->InitUI(p43_respone{3, {Entry("a", 1233, 12500), Entry("me", 1234, 12400), Entry("b", 1235, 9)}});
    Step();
    EXPECT_EQ(RowText(0, "Rank/Rank"), "#1,234");
    EXPECT_EQ(RowText(1, "Rank/Rank"), "#1,235");
    EXPECT_EQ(RowText(0, "Point"), "12,500");
    EXPECT_EQ(RowText(2, "Point"), "9");
    EXPECT_EQ(RowText(1, "Name"), "Player me");
    // The row object carries its player's id as attached data, which lets code that holds just the
    // node tell whose row it is.
    EXPECT_EQ(AttachDataExtention::GetData<std::string>(RowNode(2), GameFinishRankUICtrl::kGameIdKey), "b");
    EXPECT_TRUE(RowNode(1)->Find("Background/SelfBackground")->activeSelf());
    EXPECT_FALSE(RowNode(1)->Find("Background/OtherBackground")->activeSelf());
    EXPECT_FALSE(RowNode(0)->Find("Background/SelfBackground")->activeSelf());
    EXPECT_TRUE(RowNode(1)->Find("Rank/Tourney")->activeSelf());
    // The share is the bracket's fraction as a rounded percentage: 0.25 reads "25%", and 0.125
    // reads "13%" because lround takes halves away from zero.
    EXPECT_EQ(RowText(1, "Rank/Tourney"),
              std::to_string(std::lround((*brackets)[0].rankRange * 100.0F)) + "%");
    EXPECT_FALSE(RowNode(0)->Find("Rank/Tourney")->activeSelf()) << "only the own row";
}

TEST_F(GameFinishRankTest, TheLastBracketShowsNoShare) {
    const auto brackets = TableDataMannager::instance().GetTableRowDatas<RankConfig>();
    ASSERT_TRUE(brackets);
    const plat::Ref<GameFinishRankUICtrl> panel = StartPanel();
    // With n brackets the last index is n - 1; the own row then keeps its rank text but hides the
    // share.
    standing_.rankIndex = static_cast<std::int32_t>(brackets->size()) - 1;
    panel->InitUI(p43_respone{1, {Entry("me", 0, 10)}});
    Step();
    EXPECT_EQ(RowText(0, "Rank/Rank"), "#1");
    EXPECT_FALSE(RowNode(0)->Find("Rank/Tourney")->activeSelf());
}

// Both calls come before the one frame, so a row made by either of them would be found.
TEST_F(GameFinishRankTest, NoAnswerOrAnEmptyListFillsNothing) {
    const plat::Ref<GameFinishRankUICtrl> panel = StartPanel();
    panel->InitUI(std::nullopt);
    panel->InitUI(p43_respone{});
    Step();
    EXPECT_TRUE(
        Find(std::string(kPanel) + "/RankListRect")->GetComponent<DynamicScrollRect>()->itemList().empty());
}

TEST_F(GameFinishRankTest, TheClockShowsTheSeasonsTimeLeftUntilThePanelGoes) {
    // 10500 s is 2 × 3600 + 55 × 60. Hours are padded to two digits but never turned into days:
    // 400000 s is 111 × 3600 + 400, and the 400 s left read 06:40.
    EXPECT_EQ(GameFinishRankUICtrl::TimeLeftText(10500), "02 Hours 55:00");
    EXPECT_EQ(GameFinishRankUICtrl::TimeLeftText(0), "00 Hours 00:00");
    EXPECT_EQ(GameFinishRankUICtrl::TimeLeftText(400000), "111 Hours 06:40");

    StartPanel();
    ASSERT_EQ(listeners_.size(), 1U);
    // Calling the kept listener plays one tick of the tournament clock; the count asserted before
    // it keeps front() off an empty vector.
    listeners_.front()(10500);
    EXPECT_EQ(ui_.Text(Path(std::string(kPanel) + "/SusPlusTime")), "02 Hours 55:00");
    // The frame after Destroy lets a removal that waits for the end of the frame happen before the
    // listeners are counted. A listener left behind would be called for a panel that is gone.
    plat::World::Instance().Destroy(Find(kPanel));
    Step();
    EXPECT_TRUE(listeners_.empty());
}

// Drawn as it would show beside the summary, for a person to look at (ScreenDrawing::PicturePath).
TEST_F(GameFinishRankTest, IsDrawnWithItsRowsAndTimeInsideTheirRectangles) {
    const plat::Ref<GameFinishRankUICtrl> panel = StartPanel();
    standing_.rankIndex = 0;
    // Points run from 125,000 down to 9, so both wide and narrow texts are drawn, with the own row
    // and its share among them.
    panel->InitUI(p43_respone{5,
                              {Entry("a", 1231, 125000), Entry("b", 1232, 99999), Entry("me", 1233, 12400),
                               Entry("c", 1234, 800), Entry("d", 1235, 9)}});
    listeners_.front()(10500);
    Find(kPanel)->GetComponent<plat::ui::RectTransform>()->SetAnchoredPosition({-210.0F, 0.0F});
    Step();

    plat::test::ScreenDrawing drawing;
    const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath("GameFinishRankObj"));
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

TEST_F(GameFinishRankTest, TheTitleOpensTheSeasonPrizes) {
    StartPanel();
    // Click reports whether the title could be tapped, so an unreachable title fails here rather
    // than as a missing prize screen.
    ASSERT_TRUE(ui_.Click(Path(std::string(kPanel) + "/Background/Title")));
    EXPECT_TRUE(UIManager::instance().FindItem(UITypeDefine::TournamentPrizesUI));
}

} // namespace
} // namespace bingo::test
