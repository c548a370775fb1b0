/*
 * Checks a grid of nodes in two forms: a fixed one with given row and column counts, and a window
 * that shows part of a larger data grid through a bounded area. SetGridData fixes the layout and
 * CreateGridNodes then builds the nodes, so the tests call them in that order. Moves, scales and
 * rebuilds work on those nodes and report to a data control, which the recording class turns into
 * lists and counters. DrawGrid asks the same control which nodes to outline and sends the corners
 * to a line sink. Positions are node centres with y pointing up, so later rows have smaller y.
 */
#include "toolkit/SuperGird.h"

#include "platform/core/AffineTransform.h"
#include "platform/core/World.h"
#include "platform/ui/LineDrawing.h"
#include "toolkit/LineDrawingSink.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using Grid = SuperGird<GridNode>;

// Counts the node events and says which nodes to outline.
class RecordingDataCtrl final : public ISupuerGridDataCtrl<GridNode> {
public:
    // The index is copied at the moment of the call, so the list shows what the node held when it
    // was reported, not what it shows later.
    void DoCreateNode(GridNode& node) override { created.push_back(node.dataIndex); }
    void DoChangeDataIndex(GridNode& node) override { renumbered.push_back(node.dataIndex); }
    void DoMoveNode(GridNode& /*node*/) override { ++moves; }
    // Picking the first row by its position index leaves 4 of the 16 window nodes to draw, which
    // tells a filtered drawing from a full one.
    bool NeedDrawGrid(GridNode& node) override { return node.vertPosIndex == 0; }
    void DoRebuildGird(GridNode& /*node*/) override { ++rebuilds; }

    std::vector<int> created;
    std::vector<int> renumbered;
    int moves = 0;
    int rebuilds = 0;
};

class RecordingLineSink final : public GridLineSink {
public:
    void PushMatrix(const plat::AffineTransform& localToWorld) override {
        ++pushes;
        pushedTranslation = localToWorld.translation();
    }
    void LineStrip(std::span<const plat::Vector3> points) override {
        // The span only views the caller's points, so they are copied to be compared after
        // DrawGrid has returned.
        strips.emplace_back(points.begin(), points.end());
    }
    void PopMatrix() override { ++pops; }

    int pushes = 0;
    int pops = 0;
    plat::Vector3 pushedTranslation;
    std::vector<std::vector<plat::Vector3>> strips;
};

// Reads a row in its present order, which recycling changes. Item answers null outside the grid
// and the result is not checked here, so the row must exist and the nodes must have been created.
std::vector<int> RowDataIndexes(const Grid& grid, int row) {
    std::vector<int> indexes;
    for (int column = 0; column < grid.horiCount(); ++column) {
        indexes.push_back(grid.Item(row, column)->dataIndex);
    }
    return indexes;
}

std::vector<float> RowXs(const Grid& grid, int row) {
    std::vector<float> xs;
    for (int column = 0; column < grid.horiCount(); ++column) {
        xs.push_back(grid.Item(row, column)->pos.x);
    }
    return xs;
}

TEST(GridNodeTest, UpdateBunodsSetsTheCornersAtTheCentresDepth) {
    GridNode node;
    node.pos = {10.0f, 20.0f, 3.0f};
    node.width = 4.0f;
    node.height = 6.0f;
    node.UpdateBunods();
    // Half the size goes to either side of the centre: x is 10 - 2 = 8 and 10 + 2 = 12, y is 20 +
    // 3 = 23 and 20 - 3 = 17.
    EXPECT_EQ(node.leup, plat::Vector3(8.0f, 23.0f, 3.0f));
    EXPECT_EQ(node.reup, plat::Vector3(12.0f, 23.0f, 3.0f));
    EXPECT_EQ(node.ledow, plat::Vector3(8.0f, 17.0f, 3.0f));
    EXPECT_EQ(node.redow, plat::Vector3(12.0f, 17.0f, 3.0f));
}

// A fixed 5x5 grid over a 500 x 300 rectangle, laid out from the centre of its top-left cell.
class FixedGridTest : public ::testing::Test {
protected:
    static constexpr float kWidth = 500.0f;
    static constexpr float kHeight = 300.0f;

    FixedGridTest() {
        // Cells are 500 / 5 = 100 wide and 300 / 5 = 60 high. The start is half a cell inside the
        // top-left corner: x = 50 - 250 = -200 and y = 150 - 30 = 120.
        grid_.SetGridData(5, 5, kWidth / 5, kHeight / 5,
                          {kWidth / 10 - kWidth / 2, kHeight / 2 - kHeight / 10, 0.0f});
        grid_.CreateGridNodes();
    }

    Grid grid_;
};

TEST_F(FixedGridTest, CellsAreLaidOutRowByRowFromTheTopLeftCentre) {
    ASSERT_EQ(grid_.vertiCount(), 5);
    ASSERT_EQ(grid_.horiCount(), 5);
    const plat::Vector3 start{-200.0f, 120.0f, 0.0f};
    EXPECT_EQ(grid_.startPos(), start);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const auto node = grid_.Item(row, column);
            ASSERT_NE(node, nullptr);
            // Columns add to x and rows take from y: row 2, column 3 is at (-200 + 300, 120 - 120)
            // = (100, 0).
            EXPECT_EQ(node->pos, start + plat::Vector3(100.0f * column, -60.0f * row, 0.0f));
            EXPECT_EQ(node->horiPosIndex, column);
            EXPECT_EQ(node->vertPosIndex, row);
            EXPECT_EQ(node->dataIndex, column) << "without data counts the data index is the column";
            EXPECT_EQ(node->width, 100.0f);
            EXPECT_EQ(node->height, 60.0f);
        }
    }
    EXPECT_EQ(grid_.head(), grid_.Item(0, 0));
    EXPECT_EQ(grid_.tail(), grid_.Item(4, 4));
}

TEST_F(FixedGridTest, ReadsOutsideTheGridAnswerNull) {
    // Row and column have to be checked separately. In a flat row-by-row list, row 0 with column 5
    // would be entry 5, the valid cell at row 1, column 0.
    for (const auto& [row, column] :
         std::vector<std::pair<int, int>>{{5, 0}, {0, 5}, {-1, 0}, {0, -1}, {5, 5}}) {
        EXPECT_EQ(grid_.Item(row, column), nullptr) << row << "," << column;
    }
    // Index 4 is shown once in each of the five rows, so the search order decides which node is
    // returned.
    EXPECT_EQ(grid_.GetNodeByDataIndex(4), grid_.Item(0, 4)) << "the first node showing it, row by row";
    EXPECT_EQ(grid_.GetNodeByDataIndex(5), nullptr);
}

TEST_F(FixedGridTest, SettingTheDataAgainDropsTheNodes) {
    // New data invalidates the old nodes at once. Until CreateGridNodes runs again, the lookups
    // answer null instead of returning nodes of the former layout.
    grid_.SetGridData(3, 3, 1.0f, 1.0f, plat::Vector3::zero());
    EXPECT_EQ(grid_.head(), nullptr);
    EXPECT_EQ(grid_.tail(), nullptr);
    EXPECT_EQ(grid_.Item(0, 0), nullptr);
    EXPECT_EQ(grid_.GetNodeByDataIndex(0), nullptr);
}

TEST_F(FixedGridTest, WindowOperationsLeaveAGridWithoutDataCountsAsItIs) {
    const plat::Vector3 distance{30.0f, 0.0f, 0.0f};
    // The full distance comes back although no node moves, so in this form the return value does
    // not tell how far the grid went.
    EXPECT_EQ(grid_.MoveGird(distance), distance);
    EXPECT_EQ(grid_.Item(0, 0)->pos, grid_.startPos());
    // A scale that took effect would give a width of 200.
    grid_.DoScale(2.0f, 100.0f, 60.0f);
    EXPECT_EQ(grid_.gridNodeWidth(), 100.0f);
}

// A 10 x 10 data grid seen through a 200 x 200 area centred on the origin, with 50 x 50 nodes: 4 x 4 nodes.
class GridWindowTest : public ::testing::Test {
protected:
    static constexpr int kDataColumns = 10;
    static constexpr int kDataRows = 10;
    static constexpr float kNode = 50.0f;
    static constexpr GridActiveSize kArea{100.0f, -100.0f, -100.0f, 100.0f};
    // Half a node inside the area's top-left corner, so the first node's left edge is at -100 and
    // its top edge at 100, exactly on the border.
    static constexpr plat::Vector3 kAlignedStart{-75.0f, 75.0f, 0.0f};

    // startDataIndex is the data index of the top-left node. Data indexes run row by row over 10
    // columns, so 12 means data row 1, data column 2.
    void Create(plat::Vector3 start = kAlignedStart, int startDataIndex = 0) {
        grid_.SetGridData(kArea, kNode, kNode, start, startDataIndex);
        grid_.CreateGridNodes();
    }

    // Declared before grid_, whose initializer uses it: members are initialised in the order of
    // their declaration.
    std::shared_ptr<RecordingDataCtrl> ctrl_ = std::make_shared<RecordingDataCtrl>();
    Grid grid_{ctrl_, kDataColumns, kDataRows};
};

TEST_F(GridWindowTest, TheViewFormCoversTheAreaAndReportsEveryNode) {
    Create(kAlignedStart, 12);
    EXPECT_EQ(grid_.horiCount(), 4);
    EXPECT_EQ(grid_.vertiCount(), 4);
    EXPECT_EQ(ctrl_->created.size(), 16u);
    // One row down adds the 10 data columns: 12 + 10 = 22.
    EXPECT_EQ(RowDataIndexes(grid_, 1), (std::vector<int>{22, 23, 24, 25}));
    // Both sides are now 201 long, and 201 / 50 = 4.02 needs a fifth column and a fifth row.
    grid_.SetGridData(GridActiveSize{100.0f, -101.0f, -100.0f, 101.0f}, kNode, kNode, kAlignedStart, 0);
    EXPECT_EQ(grid_.horiCount(), 5) << "the count is rounded up";
    EXPECT_EQ(grid_.vertiCount(), 5);
}

TEST_F(GridWindowTest, NodeUnderAPosition) {
    Create();
    // x = -50 is the border between columns 0 and 1, while y = 60 lies inside the top row, which
    // spans 100 down to 50.
    EXPECT_EQ(grid_.GetNodeByPos({-50.0f, 60.0f, 0.0f}), grid_.Item(0, 1)) << "a boundary goes to the right";
    EXPECT_EQ(grid_.GetNodeByPos({-60.0f, 50.0f, 0.0f}), grid_.Item(1, 0)) << "a boundary goes below";
    EXPECT_EQ(grid_.GetNodeByPos({99.0f, -99.0f, 0.0f}), grid_.Item(3, 3));
    EXPECT_EQ(grid_.GetNodeByPos({101.0f, 0.0f, 0.0f}), nullptr) << "outside the area";
    EXPECT_EQ(grid_.GetNodeByPos({0.0f, -100.5f, 0.0f}), nullptr);
}

TEST_F(GridWindowTest, ANodeOutsideTheAreaIsNotFoundEvenWhenItCoversThePoint) {
    // Column 0 is centred at -125 and spans -150 to -100. The point at x = -110 is inside that
    // node but left of the area's edge at -100, and the area decides.
    Create({-125.0f, 75.0f, 0.0f}, 0);
    EXPECT_EQ(grid_.GetNodeByPos({-110.0f, 60.0f, 0.0f}), nullptr);
}

TEST_F(GridWindowTest, ADragOfMoreThanOneNodeMovesOneNodeAndRecyclesTheLeavingColumn) {
    Create();
    // The drag of 120 is cut to one node width, 50, so a single call has at most one column to
    // recycle. The return value is the distance really moved.
    const plat::Vector3 moved = grid_.MoveGird({-120.0f, 0.0f, 0.0f});
    EXPECT_EQ(moved, plat::Vector3(-50.0f, 0.0f, 0.0f));
    EXPECT_EQ(ctrl_->moves, 16);
    // Column 0 left the area and came back on the right showing data column 4.
    EXPECT_EQ(RowXs(grid_, 0), (std::vector<float>{-75.0f, -25.0f, 25.0f, 75.0f}));
    // The recycled nodes also move to the end of their rows, so Item(row, 0) is now the former
    // column 1. Reading a row by column therefore still goes from left to right.
    EXPECT_EQ(RowDataIndexes(grid_, 0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(RowDataIndexes(grid_, 3), (std::vector<int>{31, 32, 33, 34}));
    EXPECT_EQ(ctrl_->renumbered, (std::vector<int>{4, 14, 24, 34}));
    EXPECT_EQ(grid_.startPos(), kAlignedStart) << "a move leaves the start position";
}

TEST_F(GridWindowTest, ADragToTheRightStopsAtTheFirstDataColumn) {
    Create({-95.0f, 75.0f, 0.0f}, 0); // the left edge is 20 beyond the area's
    // The first node's left edge is at -95 - 25 = -120. Data column 0 is already showing and
    // nothing can fill a gap on its left, so the drag ends once that edge reaches -100, after 20
    // of the 30.
    EXPECT_EQ(grid_.MoveGird({30.0f, 0.0f, 0.0f}), plat::Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(grid_.head()->leftEdge(), kArea.left);
    EXPECT_EQ(grid_.MoveGird({30.0f, 0.0f, 0.0f}), plat::Vector3::zero());
    EXPECT_TRUE(ctrl_->renumbered.empty());
}

TEST_F(GridWindowTest, ADragToTheRightWithAColumnToSpareBringsTheLastColumnToTheFront) {
    Create(kAlignedStart, 1);
    // Data columns 1 to 4 are showing, so column 0 is free to come in. The nodes move to -45, 5,
    // 55 and 105, which opens a gap on the left. The last column then goes to -45 - 50 = -95 and
    // takes data column 0.
    EXPECT_EQ(grid_.MoveGird({30.0f, 0.0f, 0.0f}), plat::Vector3(30.0f, 0.0f, 0.0f));
    EXPECT_EQ(RowDataIndexes(grid_, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(RowXs(grid_, 0), (std::vector<float>{-95.0f, -45.0f, 5.0f, 55.0f}));
    EXPECT_EQ(grid_.Item(0, 0)->horiPosIndex, 3) << "only a rebuild renumbers";
}

TEST_F(GridWindowTest, ADragUpRecyclesTheTopRowToTheBottom) {
    Create();
    // The top row's bottom edge rises from 50 to 100, the area's top, so the row has left. It
    // returns below the last one at y = -75 and shows data row 4.
    EXPECT_EQ(grid_.MoveGird({0.0f, 50.0f, 0.0f}), plat::Vector3(0.0f, 50.0f, 0.0f));
    EXPECT_EQ(RowDataIndexes(grid_, 0), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(RowDataIndexes(grid_, 3), (std::vector<int>{40, 41, 42, 43}));
    EXPECT_EQ(grid_.Item(3, 0)->pos.y, -75.0f);
}

TEST_F(GridWindowTest, ADragDownAtTheFirstDataRowStopsAtTheTop) {
    Create({-75.0f, 95.0f, 0.0f}, 0); // the top edge is 20 above the area's
    // The top edge is at 95 + 25 = 120. With data row 0 showing, the drag ends when that edge
    // meets the area's top at 100.
    EXPECT_EQ(grid_.MoveGird({0.0f, -30.0f, 0.0f}), plat::Vector3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(grid_.head()->topEdge(), kArea.top);
}

TEST_F(GridWindowTest, ScalingUpKeepsTheNodeUnderTheOriginInPlace) {
    Create();
    const auto anchor = grid_.GetNodeByPos(plat::Vector3::zero());
    // The origin is a corner shared by four nodes. Borders go right and below, so the anchor is
    // the node centred at (25, -25).
    ASSERT_EQ(anchor, grid_.Item(2, 2));
    const plat::Vector3 anchorPos = anchor->pos;
    const plat::Vector3 headOffset = grid_.Item(0, 0)->pos - anchorPos;

    grid_.DoScale(2.0f, kNode, kNode);

    EXPECT_EQ(grid_.gridNodeWidth(), 100.0f);
    EXPECT_EQ(anchor->pos, anchorPos);
    // Distances from the anchor grow with the factor: the head's offset goes from (-100, 100) to
    // (-200, 200), which puts it at (-175, 175). The grid still covers the area, so there is no
    // gap to recycle for.
    EXPECT_EQ(grid_.Item(0, 0)->pos - anchorPos, headOffset * 2.0f);
    EXPECT_EQ(RowDataIndexes(grid_, 0), (std::vector<int>{0, 1, 2, 3})) << "nothing is recycled";
    EXPECT_EQ(ctrl_->rebuilds, 16);
}

TEST_F(GridWindowTest, ScalingDownClosesTheGapsOneColumnOrRowPerSide) {
    Create();
    // Around the anchor at (25, -25) the halved grid spans only -37.5 to 62.5 in x. The border
    // start is -100 + 12.5 = -87.5, and the recycled column shifts it by 25 to -62.5; y mirrors
    // this. One data column and one data row on, the first index goes from 0 to 11. Unlike a move,
    // a scale changes the start position.
    grid_.DoScale(0.5f, kNode, kNode);
    // The left and top gaps move the start to the border; the right and bottom ones recycle one column
    // and one row each.
    EXPECT_EQ(grid_.startPos(), plat::Vector3(-62.5f, 62.5f, 0.0f));
    EXPECT_EQ(RowDataIndexes(grid_, 0), (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(RowDataIndexes(grid_, 3), (std::vector<int>{41, 42, 43, 44}));
    EXPECT_EQ(grid_.Item(1, 2)->pos, plat::Vector3(-12.5f, 37.5f, 0.0f));
    EXPECT_EQ(grid_.Item(1, 2)->width, 25.0f);
}

TEST_F(GridWindowTest, RebuildWithADataIndexRenumbersEverything) {
    Create();
    // The move rotates the columns first, so the position indexes checked below are right only if
    // the rebuild assigns them anew.
    grid_.MoveGird({-50.0f, 0.0f, 0.0f});
    // Row 2 starts at 23 + 2 * 10 = 43, and the node at row 2, column 1 is at (-80 + 40, 80 - 2 *
    // 40) = (-40, 0).
    grid_.RebuildGrid({-80.0f, 80.0f, 1.0f}, 23, 40.0f, 40.0f);
    EXPECT_EQ(RowDataIndexes(grid_, 2), (std::vector<int>{43, 44, 45, 46}));
    const auto node = grid_.Item(2, 1);
    EXPECT_EQ(node->pos, plat::Vector3(-40.0f, 0.0f, 1.0f));
    EXPECT_EQ(node->horiPosIndex, 1);
    EXPECT_EQ(node->vertPosIndex, 2);
    EXPECT_EQ(node->width, 40.0f);

    grid_.RebuildGrid(kAlignedStart);
    EXPECT_EQ(RowDataIndexes(grid_, 2), (std::vector<int>{43, 44, 45, 46})) << "data indices stay";
}

TEST_F(GridWindowTest, DrawGridOutlinesTheNodesTheDataControlWants) {
    Create();
    auto& world = plat::World::Instance();
    const auto parent = world.CreateNode("view");
    parent->SetLocalPosition({5.0f, 6.0f, 0.0f});
    RecordingLineSink sink;

    // The sink gets the parent's transform once and the points in the grid's local space, so the
    // strips below do not contain the offset (5, 6).
    grid_.DrawGrid(*parent, sink);

    EXPECT_EQ(sink.pushes, 1);
    EXPECT_EQ(sink.pops, 1);
    EXPECT_EQ(sink.pushedTranslation, plat::Vector3(5.0f, 6.0f, 0.0f));
    ASSERT_EQ(sink.strips.size(), 4u) << "the first row only";
    // The outline repeats its first corner as a fifth point, because a line strip does not close
    // itself.
    const std::vector<plat::Vector3> first{{-100.0f, 100.0f, 0.0f},
                                           {-50.0f, 100.0f, 0.0f},
                                           {-50.0f, 50.0f, 0.0f},
                                           {-100.0f, 50.0f, 0.0f},
                                           {-100.0f, 100.0f, 0.0f}};
    EXPECT_EQ(sink.strips.front(), first);
    world.Reset();
}

TEST_F(GridWindowTest, DrawGridThroughTheLineDrawingQueuesWorldStripsForTheFrame) {
    Create();
    auto& world = plat::World::Instance();
    const auto parent = world.CreateNode("view");
    parent->SetLocalPosition({5.0f, 6.0f, 0.0f});
    LineDrawingSink sink(parent, plat::Color::black());

    grid_.DrawGrid(*parent, sink);

    // This sink stores world points: the local corner (-100, 100) plus the parent's (5, 6) gives
    // (-95, 106). The strips are held statically, outside the sink, so they are reset below to
    // keep them out of other tests.
    const auto strips = plat::ui::LineDrawing::strips();
    ASSERT_EQ(strips.size(), 4u);
    EXPECT_EQ(strips.front().owner, parent);
    EXPECT_EQ(strips.front().color, plat::Color::black());
    EXPECT_EQ(strips.front().worldPoints.front(), plat::Vector3(-95.0f, 106.0f, 0.0f))
        << "moved by the parent";
    plat::ui::LineDrawing::Reset();
    world.Reset();
}

TEST(SuperGirdTest, DrawGridNeedsADataControl) {
    Grid grid;
    grid.SetGridData(2, 2, 1.0f, 1.0f, plat::Vector3::zero());
    grid.CreateGridNodes();
    auto& world = plat::World::Instance();
    RecordingLineSink sink;
    // Without a control nobody can say which nodes to draw, and the call ends before it even
    // pushes the matrix.
    grid.DrawGrid(*world.CreateNode("view"), sink);
    EXPECT_EQ(sink.pushes, 0);
    EXPECT_TRUE(sink.strips.empty());
    world.Reset();
}

} // namespace
} // namespace bingo
