#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Vector3.h"

#include <span>

namespace bingo {

// Immediate-mode line drawing for grid outlines. The sink owns the line material: the first pass of it
// is active while lines are drawn.
class GridLineSink {
public:
    virtual ~GridLineSink() = default;

    // Points of later strips are in the space that localToWorld maps to world space.
    virtual void PushMatrix(const plat::AffineTransform& localToWorld) = 0;
    virtual void LineStrip(std::span<const plat::Vector3> points) = 0;
    virtual void PopMatrix() = 0;

protected:
    GridLineSink() = default;
    GridLineSink(const GridLineSink&) = default;
    GridLineSink& operator=(const GridLineSink&) = default;
};

} // namespace bingo
