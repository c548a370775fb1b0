/*
 * A pair of floats with component-wise arithmetic, usable in constant expressions. Binary plus and
 * minus reuse the compound operators.
 */
#pragma once

namespace plat {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    [[nodiscard]] static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    constexpr Vector2& operator+=(Vector2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }

    // The operands arrive by value, so the compound operator changes a copy and the caller's a
    // keeps its value.
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return a * s; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Compares both components exactly, without a tolerance; a NaN component makes a vector
    // unequal even to itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

} // namespace plat
