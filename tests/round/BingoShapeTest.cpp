/*
 * Checks the 13 winning lines of a 5 by 5 card and the draw of its six key cells. A BingoShape
 * holds one record per cell: numbers are laid on the records first, given numbers then mark the
 * records that hold them, and a line is complete once its five records are marked. The lines
 * themselves are built by a separate call, without which nothing completes. The key cell tests
 * script the random source, so a known order of draws gives a known result.
 */
#include "round/BingoShape.h"

#include "platform/core/Random.h"
#include "platform/testing/ScriptedRandom.h"
#include "round/BingoCardLayout.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using Cell = std::pair<int, int>; // (column, row)

struct LineCase {
    const char* name;
    std::array<Cell, 5> cells;
};

// The 13 lines in catalogue order, each cell as (column, row) in the line's own order.
const std::array<LineCase, BingoShape::kLineCount> kCatalogue{{
    {"corners and centre", {{{0, 0}, {0, 4}, {4, 0}, {4, 4}, {2, 2}}}},
    {"main diagonal", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}}},
    {"anti-diagonal", {{{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}}},
    {"column 0", {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}}},
    {"column 1", {{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}}},
    {"column 2", {{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}}},
    {"column 3", {{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}}},
    {"column 4", {{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}}},
    {"row 0", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
    {"row 1", {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}}},
    {"row 2", {{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}}},
    {"row 3", {{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}}},
    {"row 4", {{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}}},
}};

// Numbers 101 + cell index, so that a number names its cell.
std::vector<int> CellNumbers() {
    std::vector<int> numbers(kCardCellCount);
    std::iota(numbers.begin(), numbers.end(), 101);
    return numbers;
}

// Cell (2, 3) has index 2 * 5 + 3 = 13 and so holds number 114.
int NumberOf(Cell cell) {
    return 101 + CardCellIndex(cell.first, cell.second);
}

std::vector<Cell> CellsOf(const BingoShape::NumberLine& line) {
    std::vector<Cell> cells;
    for (const BingoNumber& record : line) {
        cells.emplace_back(record.hori, record.vert);
    }
    return cells;
}

class BingoShapeTest : public ::testing::Test {
protected:
    BingoShapeTest() {
        // Both calls are needed: the first supplies the lines, the second the numbers by which
        // records are marked.
        shape_.CreateBingoShape();
        shape_.InitShapeNumber(CellNumbers());
    }

    // SetShapeState takes numbers, not cells, so the cells are translated first.
    void Mark(const std::vector<Cell>& cells) {
        std::vector<int> numbers;
        for (const Cell& cell : cells) {
            numbers.push_back(NumberOf(cell));
        }
        shape_.SetShapeState(numbers);
    }

    BingoShape shape_{kCardSide, kCardSide};
};

TEST_F(BingoShapeTest, EachLineOfTheCatalogueCompletesAloneAndInOrder) {
    ASSERT_EQ(shape_.bingoShape().size(), kCatalogue.size());
    for (std::size_t line = 0; line < kCatalogue.size(); ++line) {
        const LineCase& expected = kCatalogue[line];
        // Drops the marks of the line before, so that the five cells below are the only ones
        // marked and exactly one line may complete.
        shape_.ClearnState(false);
        Mark({expected.cells.begin(), expected.cells.end()});
        const auto completed = shape_.GetShapeBingo();
        ASSERT_EQ(completed.size(), 1u) << expected.name;
        EXPECT_EQ(CellsOf(completed.front()), std::vector<Cell>(expected.cells.begin(), expected.cells.end()))
            << expected.name;
        for (std::size_t cell = 0; cell < expected.cells.size(); ++cell) {
            // The catalogue itself stores cell indices; the main diagonal, for example, is 0, 6,
            // 12, 18, 24.
            EXPECT_EQ(shape_.bingoShape()[line][cell],
                      CardCellIndex(expected.cells[cell].first, expected.cells[cell].second))
                << expected.name;
        }
    }
}

TEST_F(BingoShapeTest, FourCornersAloneCompleteNothing) {
    // The first line also needs the centre, and the outer rows, outer columns and diagonals hold
    // only two of these four cells each.
    Mark({{0, 0}, {0, 4}, {4, 0}, {4, 4}});
    EXPECT_TRUE(shape_.GetShapeBingo().empty());
}

TEST_F(BingoShapeTest, SeveralLinesComeInCatalogueOrder) {
    // Row 0 and the main diagonal: line 2 comes before line 9.
    Mark({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    const auto completed = shape_.GetShapeBingo();
    ASSERT_EQ(completed.size(), 2u);
    // Both lines begin at (0, 0), so the last cell tells them apart. The row was listed first when
    // marking, which shows that the order comes from the catalogue.
    EXPECT_EQ(CellsOf(completed[0]).back(), Cell(4, 4));
    EXPECT_EQ(CellsOf(completed[1]).back(), Cell(4, 0));
}

TEST_F(BingoShapeTest, MarksAreClearedAndAShortNumberListChangesNothing) {
    // Passing true marks all records, so all 13 lines complete at once.
    shape_.ClearnState(true);
    EXPECT_EQ(shape_.GetShapeBingo().size(), kCatalogue.size());
    shape_.ClearnState(false);
    EXPECT_TRUE(shape_.GetShapeBingo().empty());

    // 24 numbers do not fill 25 records, so the list is refused as a whole: the first record keeps
    // 101 and the last 101 + 24 = 125.
    shape_.InitShapeNumber(std::vector<int>(24, 7));
    EXPECT_EQ(shape_.At(0).number, 101);
    EXPECT_EQ(shape_.At(24).number, 125);
}

TEST(BingoShapeModelTest, RecordsAreMarkedByNumberWhateverTheNumbers) {
    // The ends of the ball range, numbers beside it, far from it, and repeats.
    const std::vector<int> numbers{1,   2,   62, 63, 64,   65, 74, 75, 76, 0,  -1,   -75, 127,
                                   128, 200, 1,  64, 1000, 40, 40, 41, 76, 77, 5000, 3};
    const std::vector<int> given{1, 63, 64, 75, 76, -1, 128, 40, 5000, 2000, 0};
    // No catalogue is built here; numbers and marks work on the records alone.
    BingoShape shape(kCardSide, kCardSide);
    shape.InitShapeNumber(numbers);
    shape.SetShapeState(given);
    for (int cell = 0; cell < kCardCellCount; ++cell) {
        const int number = numbers[static_cast<std::size_t>(cell)];
        // A repeated number marks all its cells, as 40 does with two, while 2000 lies on no cell
        // and changes nothing.
        EXPECT_EQ(shape.At(cell).isSelect, std::ranges::find(given, number) != given.end()) << number;
        EXPECT_EQ(shape.At(cell).number, number);
        // Records run column by column: cell 7 is column 7 / 5 = 1, row 7 % 5 = 2.
        EXPECT_EQ(std::pair(shape.At(cell).hori, shape.At(cell).vert), std::pair(cell / 5, cell % 5));
    }
    EXPECT_THROW(static_cast<void>(shape.At(-1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(shape.At(kCardCellCount)), std::out_of_range);
}

TEST(BingoShapeModelTest, WithoutTheCatalogueNoLineCompletes) {
    BingoShape shape(kCardSide, kCardSide);
    // Every record is marked, yet no line can complete because CreateBingoShape was not called.
    shape.ClearnState(true);
    EXPECT_TRUE(shape.GetShapeBingo().empty());
    EXPECT_THROW(BingoShape(4, 5), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(BingoShape::GetKeytNumberIndex(6, 6)), std::invalid_argument);
}

class KeyCellDrawTest : public ::testing::Test {
protected:
    // The random source is global, so it is reset after the test; otherwise later tests would draw
    // from this script.
    void SetUp() override { plat::Random::SetSource(script_); }
    void TearDown() override { plat::Random::Reset(); }

    // Kept here as well, so that a test can push values and then read how many are left.
    std::shared_ptr<plat::ScriptedRandom> script_ = std::make_shared<plat::ScriptedRandom>();
};

TEST_F(KeyCellDrawTest, BorderCellsThenInnerCellsInDrawOrder) {
    // Border row 2; a value below 0.5 takes the left corners; the column shuffle keeps [1, 2, 3], the row
    // shuffle gives [2, 1, 3] (swaps 0<->2, 1<->0, 2<->1).
    script_->PushInts({2, 0, 1, 2, 2, 0, 1});
    script_->PushFloats({0.3f});
    // The left corners are cells 0 and 4, and border row 2 lies on the opposite side, at 4 * 5 + 2
    // = 22. Pairing columns [1, 2, 3] with rows [2, 1, 3] gives 7, 11 and 18.
    EXPECT_EQ(BingoShape::GetKeytNumberIndex(5, 5), (std::array{0, 4, 22, 7, 11, 18}));
    // Nothing left over fixes the number of draws: one for the border row and three for each
    // shuffle.
    EXPECT_EQ(script_->remainingInts(), 0u);
}

TEST_F(KeyCellDrawTest, TheRightCornersAndARetryWhileTheCentreWouldBeTaken) {
    // Border row 0 with the right corners (a value of 0.5 or more); the first two shuffles keep both lists
    // as [1, 2, 3], which would pair 2 with 2 (the centre), so both are shuffled again.
    script_->PushInts({0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 2, 0, 1});
    script_->PushFloats({0.5f});
    // Cells 24 and 20 are the right corners, so the border cell moves to column 0, row 0. With
    // both shuffles repeated the draws come to 1 + 4 * 3 = 13.
    EXPECT_EQ(BingoShape::GetKeytNumberIndex(5, 5), (std::array{24, 20, 0, 7, 11, 18}));
    EXPECT_EQ(script_->remainingInts(), 0u);
}

} // namespace
} // namespace bingo
