#pragma once

#include "platform/core/Vector2.h"

namespace plat {

// How the window's coordinates map onto the engine's screen pixels. SDL reports the mouse in window
// points (origin top-left, y down) and fingers as fractions of the window; plat::ui::Input takes output
// pixels (origin bottom-left, y up), of which a high-density display has more than points.
struct WindowGeometry {
    // The window's size in points and its drawable size in pixels.
    Vector2 points;
    Vector2 pixels;

    // The screen point at the centre of the window point's pixel.
    [[nodiscard]] Vector2 FromWindowPoint(int x, int y) const;
    // The screen point of a position given as fractions of the window's width and height.
    [[nodiscard]] Vector2 FromFraction(float x, float y) const;
};

} // namespace plat
