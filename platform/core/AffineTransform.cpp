/*
 * Builds, applies, inverts and chains maps made of a 3x3 matrix and a translation. Points go
 * through both parts, vectors only through the matrix, so offsets and directions are not shifted.
 * Inverse and the product use these same two functions to work out their translations.
 */
#include "platform/core/AffineTransform.h"

#include <cmath>
#include <numbers>

namespace plat {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Below this determinant the linear part is treated as singular.
constexpr float kSingularDeterminant = 1e-12f;

} // namespace

AffineTransform::AffineTransform(const Linear& linear, Vector3 translation)
    : linear_(linear), translation_(translation) {}

AffineTransform AffineTransform::Identity() {
    return AffineTransform({1, 0, 0, 0, 1, 0, 0, 0, 1}, Vector3::zero());
}

AffineTransform AffineTransform::FromTranslationRotationScale(Vector3 translation, Vector3 eulerDegrees,
                                                              Vector3 scale) {
    if (eulerDegrees.x == 0.0f && eulerDegrees.y == 0.0f) {
        // The 2D case, nearly every node: a turn about z (often none) and the scale, without the products.
        const bool turned = eulerDegrees.z != 0.0f;
        const float cz = turned ? std::cos(eulerDegrees.z * kDegreesToRadians) : 1.0f;
        const float sz = turned ? std::sin(eulerDegrees.z * kDegreesToRadians) : 0.0f;
        // Rotation times scale written out, each column of the turn multiplied by the scale of its
        // axis. With z = 90 and scale (2, 3, 1) the first column is about (0, 2, 0), so the point
        // (1, 0, 0) lands at about (0, 2, 0) before the translation.
        return AffineTransform({cz * scale.x, -sz * scale.y, 0, sz * scale.x, cz * scale.y, 0, 0, 0, scale.z},
                               translation);
    }
    const float cx = std::cos(eulerDegrees.x * kDegreesToRadians);
    const float sx = std::sin(eulerDegrees.x * kDegreesToRadians);
    const float cy = std::cos(eulerDegrees.y * kDegreesToRadians);
    const float sy = std::sin(eulerDegrees.y * kDegreesToRadians);
    const float cz = std::cos(eulerDegrees.z * kDegreesToRadians);
    const float sz = std::sin(eulerDegrees.z * kDegreesToRadians);
    const AffineTransform rz({cz, -sz, 0, sz, cz, 0, 0, 0, 1}, Vector3::zero());
    const AffineTransform rx({1, 0, 0, 0, cx, -sx, 0, sx, cx}, Vector3::zero());
    const AffineTransform ry({cy, 0, sy, 0, 1, 0, -sy, 0, cy}, Vector3::zero());
    const AffineTransform s({scale.x, 0, 0, 0, scale.y, 0, 0, 0, scale.z}, Vector3::zero());
    // The rightmost factor acts first: scale, then the turns about z, x and y. Another order would
    // give a different orientation once two angles are set. The factors have no translation, so
    // the real one is put in afterwards, neither turned nor scaled.
    AffineTransform result = ry * rx * rz * s;
    result.translation_ = translation;
    return result;
}

Vector3 AffineTransform::TransformVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Vector3 AffineTransform::TransformPoint(Vector3 point) const {
    return TransformVector(point) + translation_;
}

AffineTransform AffineTransform::Inverse() const {
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    // The first row's cofactors serve twice: they give the determinant and, divided by it, the
    // first column of the inverse.
    const float cofactor00 = e * i - f * h;
    const float cofactor01 = f * g - d * i;
    const float cofactor02 = d * h - e * g;
    const float determinant = a * cofactor00 + b * cofactor01 + c * cofactor02;
    // Keeps the division below from producing infinities or NaN; a scale of (1, 0, 1) has
    // determinant 0 and ends here.
    if (std::abs(determinant) < kSingularDeterminant) {
        return AffineTransform(Linear{}, Vector3::zero());
    }
    const float k = 1.0f / determinant;
    const Linear inverse{cofactor00 * k, (c * h - b * i) * k, (b * f - c * e) * k,
                         cofactor01 * k, (a * i - c * g) * k, (c * d - a * f) * k,
                         cofactor02 * k, (b * g - a * h) * k, (a * e - b * d) * k};
    AffineTransform result(inverse, Vector3::zero());
    // Solving q = M * p + t for p gives inverse(M) * q - inverse(M) * t. For scale 2 and
    // translation (4, 0, 0) the new translation is (-2, 0, 0): x = 1 maps to 6, and 6 * 0.5 - 2 is
    // 1 again.
    result.translation_ = -result.TransformVector(translation_);
    return result;
}

AffineTransform operator*(const AffineTransform& a, const AffineTransform& b) {
    AffineTransform::Linear product{};
    for (int row = 0; row < AffineTransform::kSize; ++row) {
        for (int column = 0; column < AffineTransform::kSize; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < AffineTransform::kSize; ++k) {
                sum += a.at(row, k) * b.at(k, column);
            }
            product[row * AffineTransform::kSize + column] = sum;
        }
    }
    // A * (B * p + tb) + ta has the translation A * tb + ta, which is b's translation sent through
    // a as a point.
    return AffineTransform(product, a.TransformPoint(b.translation_));
}

} // namespace plat
