/*
 * Scales window points and fractions to screen pixels, each axis by itself, and flips y.
 */
#include "platform/shell/WindowGeometry.h"

namespace plat {
namespace {

constexpr float kPixelCentre = 0.5F;

} // namespace

Vector2 WindowGeometry::FromWindowPoint(int x, int y) const {
    // Avoids dividing by zero for a window without area.
    if (points.x <= 0.0F || points.y <= 0.0F) {
        return Vector2::zero();
    }
    const float pixelsPerPointX = pixels.x / points.x;
    const float pixelsPerPointY = pixels.y / points.y;
    // At two pixels per point and 100 pixels of height, point (0, 0) becomes (1, 99).
    return {(static_cast<float>(x) + kPixelCentre) * pixelsPerPointX,
            pixels.y - (static_cast<float>(y) + kPixelCentre) * pixelsPerPointY};
}

Vector2 WindowGeometry::FromFraction(float x, float y) const {
    return {x * pixels.x, (1.0F - y) * pixels.y};
}

} // namespace plat
