#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace plat::anim {

// The arithmetic the value tweens need on their value types: interpolation that gives exactly the ends at
// 0 and 1, and the sum used by relative end values.
struct TweenMath {
    [[nodiscard]] static constexpr float Lerp(float a, float b, float t) { return (1.0F - t) * a + t * b; }
    [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
    }
    [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
    }
    [[nodiscard]] static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }

    [[nodiscard]] static constexpr float Add(float a, float b) { return a + b; }
    [[nodiscard]] static constexpr Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    [[nodiscard]] static constexpr Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    [[nodiscard]] static constexpr Color Add(const Color& a, const Color& b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
};

} // namespace plat::anim
