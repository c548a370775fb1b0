#pragma once

#include "platform/core/Vector2.h"

namespace plat::ui {

// An axis-aligned rectangle: the position of its lower-left corner and its size (y runs upward).
struct Rect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 max() const { return {xMax(), yMax()}; }
    [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width / 2.0F, y + height / 2.0F}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace plat::ui
