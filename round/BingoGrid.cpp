/*
 * Builds the grid of a bingo card over a rectangle and finds cells by index or by point. The base
 * grid makes the cells, and a column-major list then keeps them in a fixed order for the life of
 * the grid. Setting the card up again resets those same cell objects and lays them out over the
 * new rectangle. Point lookup works backwards from the same cell size and start position.
 */
#include "round/BingoGrid.h"

#include "round/BingoCardLayout.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace bingo {
namespace {

void RequireCardSize(int horiCount, int vertCount) {
    if (horiCount != kCardSide || vertCount != kCardSide) {
        throw std::invalid_argument("BingoGrid: a card is " + std::to_string(kCardSide) + "x" +
                                    std::to_string(kCardSide) + ", not " + std::to_string(horiCount) + "x" +
                                    std::to_string(vertCount));
    }
}

// Cells of rectangle size / counts, the top-left cell's centre at (w/2 - width/2, height/2 - h/2).
struct CardLayout {
    float width;
    float height;
    plat::Vector3 topLeftCentre;
};

// The rectangle's origin is its centre and y grows upwards. A 500 x 400 rectangle with 5 x 5 cells
// gives cells of 100 x 80 and a top-left centre at (50 - 250, 200 - 40) = (-200, 160).
CardLayout LayoutOverRect(int horiCount, int vertCount, plat::Vector2 rectSize) {
    const float width = rectSize.x / static_cast<float>(horiCount);
    const float height = rectSize.y / static_cast<float>(vertCount);
    return {width, height, {width / 2.0f - rectSize.x / 2.0f, rectSize.y / 2.0f - height / 2.0f, 0.0f}};
}

} // namespace

BingoGrid::BingoGrid(int horiCount, int vertCount, float nodeWidth, float nodeHeight,
                     plat::Vector3 startPos) {
    RequireCardSize(horiCount, vertCount);
    SetGridData(horiCount, vertCount, nodeWidth, nodeHeight, startPos);
    CreateGridNodes();
    CreateNodesList();
}

std::unique_ptr<BingoGrid> BingoGrid::OverRect(int horiCount, int vertCount, plat::Vector2 rectSize) {
    // Checked before the layout, which divides by both counts; the constructor checks again
    // because it can be called directly.
    RequireCardSize(horiCount, vertCount);
    const CardLayout layout = LayoutOverRect(horiCount, vertCount, rectSize);
    return std::make_unique<BingoGrid>(horiCount, vertCount, layout.width, layout.height,
                                       layout.topLeftCentre);
}

void BingoGrid::RenewOverRect(plat::Vector2 rectSize) {
    _girdCanClick = true;
    // The cells are reset before the rebuild, because Renew overwrites the whole cell, including
    // its GridNode part, and would undo what the rebuild writes there.
    for (const NodePtr& node : _nodesList) {
        node->Renew();
    }
    const CardLayout layout = LayoutOverRect(horiCount(), vertiCount(), rectSize);
    RebuildGrid(layout.topLeftCentre, 0, layout.width, layout.height);
}

void BingoGrid::CreateNodesList() {
    if (!_nodesList.empty()) {
        return;
    }
    // Columns form the outer loop, which gives index = column * 5 + row: column 2, row 3 lands at
    // 13.
    for (int hori = 0; hori < horiCount(); ++hori) {
        for (int vert = 0; vert < vertiCount(); ++vert) {
            _nodesList.push_back(GetNode(hori, vert));
        }
    }
}

BingoGrid::NodePtr BingoGrid::GetNode(int horIndex, int vertex) const {
    // The base grid takes the row first, so the arguments swap here.
    return Item(vertex, horIndex);
}

std::vector<BingoGrid::NodePtr> BingoGrid::GetHoriNodes(int vertex) const {
    std::vector<NodePtr> row;
    // A row outside the grid gives an empty list, not a list of five nulls.
    if (vertex < 0 || vertex >= vertiCount()) {
        return row;
    }
    for (int hori = 0; hori < horiCount(); ++hori) {
        row.push_back(GetNode(hori, vertex));
    }
    return row;
}

std::vector<BingoGrid::NodePtr> BingoGrid::GetVertNodes(int hori) const {
    std::vector<NodePtr> column;
    if (hori < 0 || hori >= horiCount()) {
        return column;
    }
    for (int vert = 0; vert < vertiCount(); ++vert) {
        column.push_back(GetNode(hori, vert));
    }
    return column;
}

BingoGrid::NodePtr BingoGrid::GetNodeByLocalPos(plat::Vector3 gridLocalPos) const {
    const float w = gridNodeWidth();
    const float h = gridNodeHeight();
    // Written as !(w > 0) so that a NaN size is refused along with zero and negative ones, before
    // the divisions below.
    if (!_girdCanClick || !(w > 0.0f) || !(h > 0.0f)) {
        return nullptr;
    }
    const plat::Vector3 start = startPos();
    const float left = start.x - w / 2.0f;
    const float top = start.y + h / 2.0f;
    // The right and bottom bounds lie one cell beyond the grid; points there fall on index 5 and GetNode
    // answers null for it.
    const float right = start.x + w * static_cast<float>(horiCount()) + w / 2.0f;
    const float bottom = start.y - h * static_cast<float>(vertiCount()) - h / 2.0f;
    // Written as an inside test so that a NaN coordinate, which fails every comparison, is outside.
    const bool inside = gridLocalPos.x >= left && gridLocalPos.x <= right && gridLocalPos.y <= top &&
                        gridLocalPos.y >= bottom;
    if (!inside) {
        return nullptr;
    }
    // With 100 x 80 cells starting at (-200, 160), left is -250 and top is 200. The point (30,
    // -10) gives column floor(280 / 100) = 2 and row floor(210 / 80) = 2, the centre cell. A point
    // on an edge shared by two cells goes to the right or lower one.
    const auto column = static_cast<int>(std::floor((gridLocalPos.x - left) / w));
    const auto row = static_cast<int>(std::floor(std::abs(gridLocalPos.y - top) / h));
    return GetNode(column, row);
}

} // namespace bingo
