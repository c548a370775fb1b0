#pragma once

#include "platform/core/Vector3.h"

namespace bingo {

// One rectangular node of a SuperGird, in the local coordinates of the view that holds the grid (x to the
// right, y upward). The position is the node's centre.
class GridNode {
public:
    plat::Vector3 pos;
    int horiPosIndex = 0; // column in the grid, 0 = left
    int vertPosIndex = 0; // row in the grid, 0 = top
    int dataIndex = 0;    // row-major index of the data cell the node shows
    float width = 0.0f;
    float height = 0.0f;
    // Corners, filled only by UpdateBunods.
    plat::Vector3 leup;
    plat::Vector3 reup;
    plat::Vector3 ledow;
    plat::Vector3 redow;

    // Sets the four corners from the centre and the size, all at the centre's z.
    void UpdateBunods();

    [[nodiscard]] float leftEdge() const { return pos.x - width / 2.0f; }
    [[nodiscard]] float rightEdge() const { return pos.x + width / 2.0f; }
    [[nodiscard]] float topEdge() const { return pos.y + height / 2.0f; }
    [[nodiscard]] float bottomEdge() const { return pos.y - height / 2.0f; }
};

} // namespace bingo
