/*
 * Computes corners on request only, so a change of centre or size needs another call. Centre (10,
 * 20) with size 4 by 2 gives leup (8, 21) and redow (12, 19).
 */
#include "toolkit/GridNode.h"

namespace bingo {

void GridNode::UpdateBunods() {
    const float halfWidth = width / 2.0f;
    const float halfHeight = height / 2.0f;
    leup = {pos.x - halfWidth, pos.y + halfHeight, pos.z};
    reup = {pos.x + halfWidth, pos.y + halfHeight, pos.z};
    ledow = {pos.x - halfWidth, pos.y - halfHeight, pos.z};
    redow = {pos.x + halfWidth, pos.y - halfHeight, pos.z};
}

} // namespace bingo
