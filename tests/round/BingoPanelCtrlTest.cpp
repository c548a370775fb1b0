/*
 * Checks a bingo card from its first set-up to being dealt again: when the grid is built, how cell
 * sizes follow the grid rectangle, and which cells the queries return. Numbers come from the plan
 * held by the fixture's caller, so a test that deals one gives the caller its plan before the card
 * is built. The card also needs a frame to start, which may come before or after OutInitPanel.
 * Cells run column by column, and the number list, the searches and the daubed numbers keep that
 * order.
 */
#include "round/BingoPanelCtrl.h"

#include "data/common/ItemType.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "round/BingoCardLayout.h"
#include "round/BingoNumberCreater.h"
#include "tests/round/RoundFixture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class BingoPanelCtrlTest : public RoundFixture {
protected:
    // No frame runs here, so the card comes back before its start and the test decides whether
    // set-up or start happens first.
    plat::Ref<BingoPanelCtrl> NewPanel() {
        return plat::World::Instance().CreateNode("panel")->AddComponent<BingoPanelCtrl>();
    }

    // A started card over a grid rectangle of that size, with no numbers yet.
    plat::Ref<BingoPanelCtrl> CardOverRect(plat::Vector2 size) {
        auto& world = plat::World::Instance();
        const auto card = world.CreateNode("card");
        // The rectangle hangs under the card by this name before the first frame runs, so it is in
        // place when the card starts.
        world.CreateNode("GridBoxObj", card)->AddComponent<plat::ui::RectTransform>()->SetSizeDelta(size);
        const auto panel = card->AddComponent<BingoPanelCtrl>();
        RunFrames(1);
        return panel;
    }
};

// Every field of a cell, so that a cell can be compared with a new one.
void ExpectSameCell(const BingoGridNode& actual, const BingoGridNode& expected, std::size_t index) {
    EXPECT_EQ(actual.number, expected.number) << "cell " << index;
    EXPECT_EQ(actual.keyNodeState, expected.keyNodeState) << "cell " << index;
    EXPECT_EQ(actual.tempflag, expected.tempflag) << "cell " << index;
    EXPECT_EQ(actual.itemType, expected.itemType) << "cell " << index;
    EXPECT_EQ(actual.selectState, expected.selectState) << "cell " << index;
    EXPECT_EQ(actual.pos, expected.pos) << "cell " << index;
    EXPECT_EQ(actual.horiPosIndex, expected.horiPosIndex) << "cell " << index;
    EXPECT_EQ(actual.vertPosIndex, expected.vertPosIndex) << "cell " << index;
    EXPECT_EQ(actual.dataIndex, expected.dataIndex) << "cell " << index;
    EXPECT_EQ(actual.width, expected.width) << "cell " << index;
    EXPECT_EQ(actual.height, expected.height) << "cell " << index;
    // The pairs hold copies, the actual corner beside the expected one; a mismatch names the cell
    // but not the corner.
    for (const auto& [actualCorner, expectedCorner] :
         {std::pair{actual.leup, expected.leup}, std::pair{actual.reup, expected.reup},
          std::pair{actual.ledow, expected.ledow}, std::pair{actual.redow, expected.redow}}) {
        EXPECT_EQ(actualCorner, expectedCorner) << "cell " << index;
    }
}

TEST_F(BingoPanelCtrlTest, ACardSetUpBeforeItStartsIsBuiltWhenItStarts) {
    caller().ResetCallNumber(BingoNumberCreater::CreateSystemCallNumber(29), {});
    const auto panel = NewPanel();
    // The card has not started yet, so this call builds nothing: the grid stays null until the
    // frame below, which then uses the target of 1.
    panel->OutInitPanel(1);
    EXPECT_EQ(panel->grid(), nullptr);
    RunFrames(1);
    ASSERT_NE(panel->grid(), nullptr);
    EXPECT_EQ(panel->targetBingoCount(), 1);
    EXPECT_EQ(panel->panelNumbers().size(), 25u);
}

TEST_F(BingoPanelCtrlTest, ACardSetUpAfterItStartedIsBuiltAtOnceWithItsCellsFilled) {
    caller().ResetCallNumber(BingoNumberCreater::CreateSystemCallNumber(29), {});
    const auto panel = NewPanel();
    RunFrames(1);
    panel->OutInitPanel(0);
    ASSERT_NE(panel->grid(), nullptr);
    EXPECT_EQ(panel->hori(), 5);
    EXPECT_EQ(panel->vert(), 5);
    const auto& cells = panel->grid()->allNodes();
    // The cell list and the number list share one index, so cell i has to hold panelNumbers()[i].
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->number, panel->panelNumbers()[i]);
        EXPECT_EQ(cells[i]->panel(), panel);
    }
}

TEST_F(BingoPanelCtrlTest, TheGridTakesItsCellsFromTheGridRectangle) {
    caller().ResetCallNumber(BingoNumberCreater::CreateSystemCallNumber(29), {});
    auto& world = plat::World::Instance();
    const auto card = world.CreateNode("card");
    world.CreateNode("GridBoxObj", card)
        ->AddComponent<plat::ui::RectTransform>()
        ->SetSizeDelta({500.0f, 400.0f});
    const auto panel = card->AddComponent<BingoPanelCtrl>();
    panel->OutInitPanel(0);
    RunFrames(1);
    ASSERT_TRUE(panel->gridRect());
    const BingoGrid& grid = *panel->grid();
    // A 500 by 400 rectangle over 5 by 5 cells gives cells of 100 by 80. The first cell's centre
    // lies half a cell in from the top left corner: -250 + 50 = -200 and 200 - 40 = 160.
    EXPECT_EQ(grid.gridNodeWidth(), 100.0f);
    EXPECT_EQ(grid.gridNodeHeight(), 80.0f);
    EXPECT_EQ(grid.startPos(), plat::Vector3(-200.0f, 160.0f, 0.0f));
    // Cell (4, 4) is centred on (200, -160) and spans x 150 to 250 and y -200 to -120, so a point
    // 10 off the centre on both axes still belongs to it.
    EXPECT_EQ(grid.GetNodeByLocalPos({210.0f, -170.0f, 0.0f}), grid.GetNode(4, 4));
}

TEST_F(BingoPanelCtrlTest, ACardWithoutAGridRectangleTakesNoClicks) {
    const auto panel = CreatePanel(BingoNumberCreater::CreateSystemCallNumber(29));
    EXPECT_FALSE(panel->gridRect());
    EXPECT_EQ(panel->panelNumbers().size(), 25u);
    // The card is dealt in full without the rectangle, but even its middle finds no cell.
    EXPECT_EQ(panel->grid()->GetNodeByLocalPos(plat::Vector3::zero()), nullptr);
}

TEST_F(BingoPanelCtrlTest, ACardWithoutAPlanKeepsItsCellsEmpty) {
    const auto panel = CreatePanel({});
    ASSERT_NE(panel->grid(), nullptr);
    EXPECT_TRUE(panel->panelNumbers().empty());
    // An empty plan still builds the grid; the cells just keep kNoNumber, so a search for any
    // other value comes back empty.
    EXPECT_TRUE(
        panel->FindNodes([](const BingoGridNode& node) { return node.number != BingoGridNode::kNoNumber; })
            .empty());
    EXPECT_FALSE(panel->CheckIsGetBingo());
}

TEST_F(BingoPanelCtrlTest, CellQueries) {
    const auto panel = CreatePanel(BingoNumberCreater::CreateSystemCallNumber(29));
    const auto inColumnZero = [](const BingoGridNode& node) { return node.horiPosIndex == 0; };
    EXPECT_EQ(panel->FindNodes(inColumnZero).size(), 5u);
    // An empty condition finds nothing rather than everything.
    EXPECT_TRUE(panel->FindNodes({}).empty());
    EXPECT_EQ(panel->FindNode(inColumnZero), panel->grid()->GetNode(0, 0));
    // The second argument reorders the candidates before the search. Reversed, column 0 is met
    // from its far end, so (0, 4) comes before (0, 0).
    EXPECT_EQ(panel->FindNode(inColumnZero, [](auto& cells) { std::ranges::reverse(cells); }),
              panel->grid()->GetNode(0, 4))
        << "searched in the order the operation left";

    // Daubed in the opposite order to the expected result. Cell (4, 1) has index 21 and (0, 3) has
    // index 3, so the numbers come by cell index and not by time of daubing.
    panel->grid()->GetNode(4, 1)->selectState = NodeSelectState::SelectedRight;
    panel->grid()->GetNode(0, 3)->selectState = NodeSelectState::SelectedRight;
    EXPECT_EQ(panel->GetSelectNumber(),
              (std::vector<int>{panel->grid()->GetNode(0, 3)->number, panel->grid()->GetNode(4, 1)->number}));
}

TEST_F(BingoPanelCtrlTest, ACardSetUpAgainKeepsItsCellsAndDealsThemAsANewCard) {
    const std::vector<int> firstPlan = BingoNumberCreater::CreateSystemCallNumber(29);
    const std::vector<int> secondPlan = BingoNumberCreater::CreateSystemCallNumber(29);
    const auto panel = CardOverRect({500.0f, 400.0f});
    caller().ResetCallNumber(firstPlan, {});
    panel->OutInitPanel(1);
    const BingoGrid* grid = panel->grid();
    // A copy of the handles from the first deal, to show later that the second set-up reuses the
    // same cell objects.
    const std::vector<BingoPanelCtrl::NodePtr> cells = grid->allNodes();
    // Leave every kind of round state behind: daubs giving a bingo, items, scratch marks, corners, moved
    // cells, clicks off, and a grid rectangle of another size for the next round.
    panel->OprationNodes([](BingoGridNode& node) {
        node.selectState = NodeSelectState::SelectedRight;
        node.itemType = ItemType::Box;
        node.tempflag = 1;
        node.pos += plat::Vector3(3.0f, 4.0f, 5.0f);
        // Called after the move, so that the corners are left changed along with the position.
        node.UpdateBunods();
    });
    panel->grid()->SetGirdCanClick(false);
    // The old daubs must really give a bingo here, or the check for none after the second deal
    // would prove nothing.
    ASSERT_TRUE(panel->CheckIsGetBingo());
    panel->gridRect()->SetSizeDelta({250.0f, 200.0f});

    constexpr std::uint32_t kDealSeed = 77;
    caller().ResetCallNumber(secondPlan, {});
    plat::Random::Seed(kDealSeed);
    panel->OutInitPanel(0);
    // The comparison card is created and started before the seed is set again, so nothing done at
    // its start can use up draws. Both deals then read the same sequence from the same plan.
    const auto fresh = CardOverRect({250.0f, 200.0f});
    plat::Random::Seed(kDealSeed);
    fresh->OutInitPanel(0);

    ASSERT_EQ(panel->grid(), grid);
    ASSERT_EQ(grid->allNodes(), cells) << "the same cell objects, in the same order";
    EXPECT_TRUE(grid->girdCanClick());
    EXPECT_EQ(grid->gridNodeWidth(), 50.0f);
    EXPECT_EQ(grid->startPos(), fresh->grid()->startPos());
    EXPECT_EQ(panel->panelNumbers(), fresh->panelNumbers()) << "the same draws as a new card";
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        ExpectSameCell(*cells[cell], *fresh->grid()->allNodes()[cell], cell);
        EXPECT_EQ(cells[cell]->panel(), panel);
        EXPECT_EQ(grid->GetNode(cells[cell]->horiPosIndex, cells[cell]->vertPosIndex), cells[cell]);
    }
    EXPECT_FALSE(panel->CheckIsGetBingo()) << "no daub of the last round counts";
    // The new cells are 50 by 40 from a start of (-100, 80), so (4, 4) spans x 75 to 125 and y
    // -100 to -60. With the old 100 by 80 cells this point would fall in (3, 3).
    EXPECT_EQ(grid->GetNodeByLocalPos({110.0f, -90.0f, 0.0f}), grid->GetNode(4, 4));
}

TEST_F(BingoPanelCtrlTest, TheDaubedNumbersFitACardSizedBuffer) {
    const auto panel = CreatePanel(BingoNumberCreater::CreateSystemCallNumber(29));
    std::array<int, kCardCellCount> buffer{};
    EXPECT_TRUE(panel->GetSelectNumber(buffer).empty());
    panel->OprationNodes([](BingoGridNode& node) { node.selectState = NodeSelectState::SelectedRight; });
    const auto all = panel->GetSelectNumber(buffer);
    // Compared before the buffer is handed over again below, because the next call works on the
    // same storage.
    EXPECT_EQ(std::vector<int>(all.begin(), all.end()), panel->panelNumbers()) << "every cell daubed";

    std::vector<int> some;
    for (const auto& cell : panel->grid()->allNodes()) {
        // The five diagonal cells change from right to wrong. SelectedError does not count as
        // daubed, so 20 numbers remain, still in cell order.
        if (cell->horiPosIndex == cell->vertPosIndex) {
            cell->selectState = NodeSelectState::SelectedError;
        } else {
            some.push_back(cell->number);
        }
    }
    const auto daubed = panel->GetSelectNumber(buffer);
    EXPECT_EQ(std::vector<int>(daubed.begin(), daubed.end()), some);
    EXPECT_EQ(panel->GetSelectNumber(), some);
}

} // namespace
} // namespace bingo::test
