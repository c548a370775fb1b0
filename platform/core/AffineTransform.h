#pragma once

#include "platform/core/Vector3.h"

#include <array>

namespace plat {

// A 3x3 linear part and a translation: maps a point p to M * p + t.
class AffineTransform {
public:
    [[nodiscard]] static AffineTransform Identity();
    // Translation * rotation * scale. Euler angles in degrees, applied about z, then x, then y.
    [[nodiscard]] static AffineTransform FromTranslationRotationScale(Vector3 translation,
                                                                      Vector3 eulerDegrees, Vector3 scale);

    [[nodiscard]] Vector3 TransformPoint(Vector3 point) const;
    [[nodiscard]] Vector3 TransformVector(Vector3 vector) const;
    [[nodiscard]] Vector3 translation() const { return translation_; }

    // The inverse map. A singular linear part (a zero scale) has no inverse: every point maps to the origin.
    [[nodiscard]] AffineTransform Inverse() const;

    // (a * b).TransformPoint(p) == a.TransformPoint(b.TransformPoint(p)).
    friend AffineTransform operator*(const AffineTransform& a, const AffineTransform& b);

private:
    static constexpr int kSize = 3;
    using Linear = std::array<float, kSize * kSize>; // row-major

    AffineTransform(const Linear& linear, Vector3 translation);

    [[nodiscard]] float at(int row, int column) const { return linear_[row * kSize + column]; }

    Linear linear_{};
    Vector3 translation_;
};

} // namespace plat
