/*
 * Writes daub states straight onto a card's cells and compares the lines that the panel and
 * BingoChecker report with lines worked out separately from the geometry. Nodes are first turned
 * into (column, row) pairs, so both sides can be compared with plain equality, order included. The
 * last two tests load the shared caller with a called list before they ask the panel, because
 * there the answer depends on the calls as well.
 */
#include "round/BingoChecker.h"

#include "platform/core/World.h"
#include "round/BingoCardLayout.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelCtrl.h"
#include "tests/round/RoundFixture.h"

#include <array>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Cell = std::pair<int, int>; // (column, row)
using Line = std::vector<Cell>;

// The winning lines worked out from their geometry, in the order the game reports them: the corners with
// the centre, the two diagonals, the columns, the rows.
std::vector<Line> BruteForceLines(const std::array<bool, kCardCellCount>& daubed) {
    const auto complete = [&](const Line& line) {
        for (const auto& [column, row] : line) {
            // Cells are numbered column by column, so (3, 1) is 3 * 5 + 1 = 16. This is the order
            // of allNodes(), which lets the random test fill both from one index.
            if (!daubed[static_cast<std::size_t>(column * 5 + row)]) {
                return false;
            }
        }
        return true;
    };
    // The outer braces hold one Line of five cells, so the list starts with a single candidate and
    // ends with 1 + 2 + 5 + 5 = 13.
    std::vector<Line> candidates{{{0, 0}, {0, 4}, {4, 0}, {4, 4}, {2, 2}}};
    Line diagonal;
    Line antiDiagonal;
    for (int i = 0; i < 5; ++i) {
        diagonal.emplace_back(i, i);
        // Runs from (4, 0) down to (0, 4). The direction matters, because the comparison also
        // covers the order of the cells within a line.
        antiDiagonal.emplace_back(4 - i, i);
    }
    candidates.push_back(diagonal);
    candidates.push_back(antiDiagonal);
    for (int column = 0; column < 5; ++column) {
        Line line;
        for (int row = 0; row < 5; ++row) {
            line.emplace_back(column, row);
        }
        candidates.push_back(line);
    }
    for (int row = 0; row < 5; ++row) {
        Line line;
        for (int column = 0; column < 5; ++column) {
            line.emplace_back(column, row);
        }
        candidates.push_back(line);
    }
    std::vector<Line> completed;
    for (const Line& line : candidates) {
        if (complete(line)) {
            completed.push_back(line);
        }
    }
    return completed;
}

// Keeps the order of the lines and of the cells in them. The reference from emplace_back is used
// only until the next line is added, which may move the vector's elements.
std::vector<Line> CellsOf(const BingoChecker::NodeLines& lines) {
    std::vector<Line> cells;
    for (const auto& line : lines) {
        Line& out = cells.emplace_back();
        for (const auto& node : line) {
            out.emplace_back(node->horiPosIndex, node->vertPosIndex);
        }
    }
    return cells;
}

class BingoCheckerTest : public RoundFixture {
protected:
    BingoCheckerTest() : plan_(BingoNumberCreater::CreateSystemCallNumber(29)), panel_(CreatePanel(plan_)) {}

    // Sets the state directly, without a call or a daub request. Columns and rows must be 0 to 4,
    // since GetNode returns null outside the card.
    void Daub(const Line& cells, NodeSelectState state = NodeSelectState::SelectedRight) {
        for (const auto& [column, row] : cells) {
            panel_->grid()->GetNode(column, row)->selectState = state;
        }
    }
    int NumberAt(Cell cell) const { return panel_->grid()->GetNode(cell.first, cell.second)->number; }

    // Must stay declared before panel_: members are built in declaration order, and the
    // constructor passes plan_ to CreatePanel.
    std::vector<int> plan_;
    plat::Ref<BingoPanelCtrl> panel_;
};

TEST_F(BingoCheckerTest, TheCentreCompletesTheMiddleRowAndColumn) {
    const std::vector<std::pair<Line, Line>> cases{
        {{{0, 2}, {1, 2}, {3, 2}, {4, 2}}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {{{2, 0}, {2, 1}, {2, 3}, {2, 4}}, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
    };
    for (const auto& [daubs, line] : cases) {
        // Both cases share one panel. Without this reset the finished row 2 of the first case
        // would still give a bingo before the second case daubs its centre.
        panel_->OprationNodes([](BingoGridNode& node) { node.selectState = NodeSelectState::UnSelected; });
        Daub(daubs);
        EXPECT_FALSE(panel_->CheckIsGetBingo()) << "without the centre";
        Daub({{2, 2}});
        EXPECT_TRUE(panel_->CheckIsGetBingo());
        BingoChecker checker(panel_);
        EXPECT_EQ(CellsOf(checker.GetBingoShape()), std::vector<Line>{line});
    }
}

TEST_F(BingoCheckerTest, ASelectedErrorCellAnywhereVetoesTheBingo) {
    Daub({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    ASSERT_TRUE(panel_->CheckIsGetBingo());
    // The wrong cell lies outside row 0, so that line is still complete and only the veto can turn
    // the answer to false.
    Daub({{3, 4}}, NodeSelectState::SelectedError);
    EXPECT_FALSE(panel_->CheckIsGetBingo());
}

TEST_F(BingoCheckerTest, DetectedLinesEqualABruteForceCheck) {
    // One checker serves all the sets, so GetBingoShape has to read the cell states afresh on each
    // call.
    BingoChecker checker(panel_);
    std::mt19937 daubs(7);
    // A given five-cell line is complete with a chance of about 0.65^5 = 0.116, so sets with and
    // without lines both turn up often.
    std::bernoulli_distribution daubed(0.65);
    int withLines = 0;
    for (int set = 0; set < 5000; ++set) {
        std::array<bool, kCardCellCount> cells{};
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            cells[cell] = daubed(daubs);
            panel_->grid()->allNodes()[cell]->selectState =
                cells[cell] ? NodeSelectState::SelectedRight : NodeSelectState::UnSelected;
        }
        const std::vector<Line> expected = BruteForceLines(cells);
        ASSERT_EQ(CellsOf(checker.GetBingoShape()), expected) << "daub set " << set;
        ASSERT_EQ(panel_->CheckIsGetBingo(), !expected.empty()) << "daub set " << set;
        withLines += expected.empty() ? 0 : 1;
    }
    // Keeps the comparison from passing merely because nearly all the sets had no line.
    EXPECT_GT(withLines, 1000) << "the sets should exercise completed lines";
}

TEST_F(BingoCheckerTest, AGoneCardHasNoBingo) {
    BingoChecker checker(panel_);
    Daub({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    // Proves that the line was found while the card existed, so the empty result below comes from
    // the card's destruction.
    ASSERT_EQ(checker.GetBingoShape().size(), 1u);
    plat::World::Instance().DestroyImmediate(panel_);
    EXPECT_TRUE(checker.GetBingoShape().empty());
}

TEST_F(BingoCheckerTest, CellsAreMarkedByTheirNumbersSoACardWithoutNumbersHasNoBingo) {
    const auto empty = CreatePanel({});
    empty->OprationNodes([](BingoGridNode& node) { node.selectState = NodeSelectState::SelectedRight; });
    EXPECT_FALSE(empty->CheckIsGetBingo());
    EXPECT_TRUE(BingoChecker(empty).GetBingoShape().empty());
}

TEST_F(BingoCheckerTest, LinesCompleteByCallsIgnoreDaubsAndNeedTheCentresOwnCall) {
    // The centre is daubed but not yet called, which tells an answer based on calls from one based
    // on daubs.
    Daub({{2, 2}});
    std::vector<int> called;
    for (int row = 0; row < 5; ++row) {
        called.push_back(NumberAt({1, row}));
    }
    for (const int row : {0, 1, 3, 4}) {
        called.push_back(NumberAt({2, row}));
    }
    caller().ResetCallNumber(plan_, called);
    EXPECT_EQ(CellsOf(panel_->GetGameOverBingoShapes()),
              (std::vector<Line>{{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}}))
        << "column 2 lacks the centre's call although the centre is daubed";

    called.push_back(NumberAt({2, 2}));
    caller().ResetCallNumber(plan_, called);
    EXPECT_EQ(panel_->GetGameOverBingoShapes().size(), 2u);
}

TEST_F(BingoCheckerTest, MissedCellsAreCalledButNotDaubedInColumnMajorOrder) {
    // The calls are in mixed order. By cell index the undaubed ones are 4, 5 and 16, which is the
    // expected order; the centre, 12, drops out because it is daubed.
    caller().ResetCallNumber(plan_, {NumberAt({3, 1}), NumberAt({0, 4}), NumberAt({2, 2}), NumberAt({1, 0})});
    Daub({{2, 2}});
    std::vector<Cell> missed;
    for (const auto& node : panel_->GetMissedNodes()) {
        missed.emplace_back(node->horiPosIndex, node->vertPosIndex);
    }
    EXPECT_EQ(missed, (std::vector<Cell>{{0, 4}, {1, 0}, {3, 1}}));
}

} // namespace
} // namespace bingo::test
