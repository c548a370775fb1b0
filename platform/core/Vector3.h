/*
 * Three floats with component-wise arithmetic, usable in constant expressions, plus conversions to
 * and from Vector2. Going to Vector2 drops z, and coming back fills it with 0 unless a value is
 * given.
 */
#pragma once

#include "platform/core/Vector2.h"

namespace plat {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // Two arguments are enough: Vector3(1, 2) is (1, 2, 0).
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // Explicit, so that a Vector2 does not turn into a Vector3 unnoticed in a call or an
    // assignment.
    explicit constexpr Vector3(Vector2 v, float zValue = 0.0f) : Vector3(v.x, v.y, zValue) {}

    [[nodiscard]] static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

    [[nodiscard]] constexpr Vector2 xy() const { return {x, y}; }

    // Component-wise product.
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        // For example (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }

    constexpr Vector3& operator+=(Vector3 other) {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact comparison of all three components, with no tolerance for rounding.
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

} // namespace plat
