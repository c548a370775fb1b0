#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "round/BingoGridNode.h"
#include "toolkit/SuperGird.h"

#include <memory>
#include <vector>

namespace bingo {

// A card's 5x5 grid of cells over its grid rectangle: row lists from the base grid plus the cells in
// column-major order (index = column * 5 + row). Only the 5x5 card exists: the lines, the key cells and
// the centre are defined for it alone, so other sizes are refused.
class BingoGrid : public SuperGird<BingoGridNode> {
public:
    using NodePtr = std::shared_ptr<BingoGridNode>;

    // Throws std::invalid_argument for any size other than 5x5.
    BingoGrid(int horiCount, int vertCount, float nodeWidth, float nodeHeight, plat::Vector3 startPos);
    BingoGrid(const BingoGrid&) = delete;
    BingoGrid& operator=(const BingoGrid&) = delete;
    BingoGrid(BingoGrid&&) = default;
    BingoGrid& operator=(BingoGrid&&) = default;
    ~BingoGrid() = default;

    // The card geometry over a grid rectangle whose origin is its centre: cells of size / counts, the
    // top-left cell's centre at (w/2 - width/2, height/2 - h/2).
    [[nodiscard]] static std::unique_ptr<BingoGrid> OverRect(int horiCount, int vertCount,
                                                             plat::Vector2 rectSize);
    // The same geometry over a rectangle of that size for the cells this grid holds, each back to a new
    // cell's state (BingoGridNode::Renew), and clicks on: a card set up for another round keeps its cell
    // objects.
    void RenewOverRect(plat::Vector2 rectSize);

    // Position lookups answer only while set.
    [[nodiscard]] bool girdCanClick() const { return _girdCanClick; }
    void SetGirdCanClick(bool canClick) { _girdCanClick = canClick; }

    [[nodiscard]] const std::vector<NodePtr>& allNodes() const { return _nodesList; }

    // The cell at (column, row) of the current row lists; null outside the grid.
    [[nodiscard]] NodePtr GetNode(int horIndex, int vertex) const;
    // The cells of a row from column 0, or of a column from row 0; empty outside the grid.
    [[nodiscard]] std::vector<NodePtr> GetHoriNodes(int vertex) const;
    [[nodiscard]] std::vector<NodePtr> GetVertNodes(int hori) const;

    // The cell under a point of the grid rectangle's local space; null off the cells (a point on the
    // right or bottom edge of the last cell belongs to no cell), for a NaN coordinate, or while clicks
    // are off.
    [[nodiscard]] NodePtr GetNodeByLocalPos(plat::Vector3 gridLocalPos) const;

private:
    void CreateNodesList();

    bool _girdCanClick = true;
    std::vector<NodePtr> _nodesList;
};

} // namespace bingo
