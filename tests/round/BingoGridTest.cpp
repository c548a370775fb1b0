/*
 * Checks the grid's cell order, positions, bounds and hit test against values worked out by hand
 * for one fixed rectangle. Index, column and row, and local position are three ways to reach a
 * cell, and the tests require them to lead to the same node object. Places outside the grid must
 * give null or an empty list, while a grid of the wrong size must fail at construction.
 */
#include "round/BingoGrid.h"

#include "round/BingoCardLayout.h"

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

// A card grid over a 500 x 400 rectangle: cells of 100 x 80, the top-left centre at (-200, 160).
class BingoGridTest : public ::testing::Test {
protected:
    std::unique_ptr<BingoGrid> grid_ = BingoGrid::OverRect(kCardSide, kCardSide, {500.0f, 400.0f});
};

TEST_F(BingoGridTest, CellsAreListedColumnMajorWithTheCardGeometry) {
    const auto& cells = grid_->allNodes();
    ASSERT_EQ(cells.size(), 25u);
    for (int index = 0; index < kCardCellCount; ++index) {
        const auto& cell = cells[static_cast<std::size_t>(index)];
        const int column = index / 5;
        const int row = index % 5;
        EXPECT_EQ(cell->horiPosIndex, column);
        EXPECT_EQ(cell->vertPosIndex, row);
        // Index 7, for example, is column 1, row 2, and its centre is (-200 + 100, 160 - 160), so
        // (-100, 0). Rows count downwards while y points up.
        EXPECT_EQ(cell->pos, plat::Vector3(-200.0f + 100.0f * column, 160.0f - 80.0f * row, 0.0f));
        EXPECT_EQ(cell, grid_->GetNode(column, row));
        EXPECT_EQ(cell->number, BingoGridNode::kNoNumber);
    }
    EXPECT_EQ(cells[kCardCentreIndex], grid_->GetNode(2, 2));
}

TEST_F(BingoGridTest, RowsAndColumnsAndTheirBounds) {
    // GetHoriNodes takes a row and lists it by column; GetVertNodes takes a column and lists it by
    // row.
    const auto row = grid_->GetHoriNodes(3);
    ASSERT_EQ(row.size(), 5u);
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(row[static_cast<std::size_t>(column)], grid_->GetNode(column, 3));
    }
    const auto column = grid_->GetVertNodes(4);
    ASSERT_EQ(column.size(), 5u);
    EXPECT_EQ(column.front(), grid_->GetNode(4, 0));
    EXPECT_EQ(column.back(), grid_->GetNode(4, 4));
    for (const int outside : {-1, 5}) {
        EXPECT_TRUE(grid_->GetHoriNodes(outside).empty());
        EXPECT_TRUE(grid_->GetVertNodes(outside).empty());
        EXPECT_EQ(grid_->GetNode(outside, 0), nullptr);
        EXPECT_EQ(grid_->GetNode(0, outside), nullptr);
    }
}

// Comparisons such as less-than are false for this value, so a bounds check that only looks for
// points outside would let it through.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

struct HitCase {
    const char* what;
    plat::Vector3 point;
    int column; // -1: no cell
    int row;
};

// Left and top edges belong to the grid, right and bottom edges do not, and an inner boundary
// belongs to the higher index. For x = -150, (-150 + 250) / 100 = 1 gives column 1; for y = 40,
// (200 - 40) / 80 = 2 gives row 2.
TEST_F(BingoGridTest, HitTestBounds) {
    // The grid spans x -250..250 and y -200..200.
    const std::vector<HitCase> cases{
        {"centre of the top-left cell", {-200.0f, 160.0f, 0.0f}, 0, 0},
        {"left edge", {-250.0f, 0.0f, 0.0f}, 0, 2},
        {"top edge", {0.0f, 200.0f, 0.0f}, 2, 0},
        {"boundary of columns 0 and 1", {-150.0f, 100.0f, 0.0f}, 1, 1},
        {"boundary of rows 1 and 2", {-190.0f, 40.0f, 0.0f}, 0, 2},
        {"inside the bottom-right cell", {249.0f, -199.0f, 0.0f}, 4, 4},
        {"right edge", {250.0f, 0.0f, 0.0f}, -1, -1},
        {"a few pixels right of the grid", {254.0f, 0.0f, 0.0f}, -1, -1},
        {"bottom edge", {0.0f, -200.0f, 0.0f}, -1, -1},
        {"left of the grid", {-251.0f, 0.0f, 0.0f}, -1, -1},
        {"above the grid", {0.0f, 201.0f, 0.0f}, -1, -1},
        {"x not a number", {kNan, 0.0f, 0.0f}, -1, -1},
        {"y not a number", {0.0f, kNan, 0.0f}, -1, -1},
    };
    for (const HitCase& hit : cases) {
        const auto cell = grid_->GetNodeByLocalPos(hit.point);
        if (hit.column < 0) {
            EXPECT_EQ(cell, nullptr) << hit.what;
        } else {
            EXPECT_EQ(cell, grid_->GetNode(hit.column, hit.row)) << hit.what;
        }
    }
    // The point tested next hit cell (0, 0) in the first case, so only the switch can explain the
    // null.
    grid_->SetGirdCanClick(false);
    EXPECT_EQ(grid_->GetNodeByLocalPos({-200.0f, 160.0f, 0.0f}), nullptr) << "clicks off";
}

// The sizes 5x4 and 4x5 each have one correct side, so both arguments have to be checked.
TEST(BingoGridSizeTest, OnlyTheFiveByFiveCardIsAccepted) {
    for (const auto& [columns, rows] :
         std::vector<std::pair<int, int>>{{4, 4}, {5, 4}, {4, 5}, {6, 6}, {0, 0}}) {
        EXPECT_THROW(BingoGrid(columns, rows, 1.0f, 1.0f, plat::Vector3::zero()), std::invalid_argument)
            << columns << "x" << rows;
    }
}

} // namespace
} // namespace bingo
