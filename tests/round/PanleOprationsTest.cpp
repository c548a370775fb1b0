/*
 * Checks the card queries that pick cells by the call plan or by the lines through a cell. The
 * fixture fills one card from a generated plan; a test then swaps the caller's plan or daubs cells
 * by hand and compares what the queries return. Swapping the caller's plan leaves the card's own
 * numbers as they are, which the first test relies on.
 */
#include "round/PanleOprations.h"

#include "round/BingoCardLayout.h"
#include "round/BingoNumberCreater.h"
#include "tests/round/RoundFixture.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class PanleOprationsTest : public RoundFixture {
protected:
    PanleOprationsTest() : panel_(CreatePanel(BingoNumberCreater::CreateSystemCallNumber(29))) {}

    // A plan made of the card's own numbers (column-major), cut to count.
    std::vector<int> CardNumbers(std::size_t count) const {
        std::vector<int> numbers = panel_->panelNumbers();
        // A count above the card's 25 numbers would pad the plan with zeros instead of failing.
        numbers.resize(count);
        return numbers;
    }

    plat::Ref<BingoPanelCtrl> panel_;
};

TEST_F(PanleOprationsTest, WillBeCalledMeansAmongTheFirst29PlannedNumbers) {
    caller().ResetCallNumber(CardNumbers(25), {});
    EXPECT_EQ(PanleOprations::GetNodesByWillCallNumber(panel_, true, {}, false).size(), 25u);
    EXPECT_EQ(PanleOprations::GetNodesByWillCallNumber(panel_, true, {}, true).size(), 24u)
        << "without the centre";
    EXPECT_TRUE(PanleOprations::GetNodesByWillCallNumber(panel_, false, {}, false).empty());

    // A 30-number plan whose 30th number is the card's last cell: only the first 29 count.
    std::vector<int> plan(29, 0);
    // Slots 0 to 23 take the card's first 24 numbers and slots 24 to 28 stay 0, so push_back puts
    // the last number at slot 29, just past the 29 that count.
    std::copy_n(panel_->panelNumbers().begin(), 24, plan.begin());
    plan.push_back(panel_->panelNumbers().back());
    caller().ResetCallNumber(plan, {});
    const auto notCalled = PanleOprations::GetNodesByWillCallNumber(panel_, false, {}, false);
    ASSERT_EQ(notCalled.size(), 1u);
    EXPECT_EQ(notCalled.front(), panel_->grid()->GetNode(4, 4));

    const auto inRowZero = [](const BingoGridNode& node) { return node.vertPosIndex == 0; };
    EXPECT_EQ(PanleOprations::GetNodesByWillCallNumber(panel_, true, inRowZero, false).size(), 5u);
    EXPECT_TRUE(PanleOprations::GetNodesByWillCallNumber({}, true, {}, false).empty());
}

TEST_F(PanleOprationsTest, TheRowAndColumnThroughACellAndTheirDaubs) {
    const auto cell = panel_->grid()->GetNode(1, 3);
    const auto lines = PanleOprations::GetContanNodeShapes(panel_, cell);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], panel_->grid()->GetHoriNodes(3));
    EXPECT_EQ(lines[1], panel_->grid()->GetVertNodes(1));
    EXPECT_TRUE(PanleOprations::GetContanNodeShapes(panel_, nullptr).empty());

    cell->selectState = NodeSelectState::SelectedRight;
    EXPECT_EQ(PanleOprations::GetNodeBingoSelectCount(panel_, cell), 2) << "a lone daub counts twice";
    // (4, 3) shares the cell's row and (1, 0) its column, while (2, 2) is on neither: two daubs in
    // the row plus two in the column make 4, the cell itself counting in both.
    panel_->grid()->GetNode(4, 3)->selectState = NodeSelectState::SelectedRight;
    panel_->grid()->GetNode(1, 0)->selectState = NodeSelectState::SelectedRight;
    panel_->grid()->GetNode(2, 2)->selectState = NodeSelectState::SelectedRight;
    EXPECT_EQ(PanleOprations::GetNodeBingoSelectCount(panel_, cell), 4);
    EXPECT_EQ(PanleOprations::GetNodeBingoSelectCount({}, cell), 0);
}

} // namespace
} // namespace bingo::test
