/*
 * Turns a time fraction into an eased fraction with one closed formula per curve. Evaluate settles
 * both ends before it picks a formula, so the formulas need not be exact at 0 or 1. Helpers serve
 * the power and bounce families, and the other curves are written out in their cases. Nothing is
 * stored between calls, and the in-out curves join two half-height pieces at t = 0.5.
 */
#include "platform/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace plat::anim {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0F;
// Overshoot of the back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158F;
// About 2.595. The in-out form halves the height of each piece, so it needs a larger factor to
// keep the overshoot near 10 %.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525F;
constexpr float kExpoBase = 2.0F;
constexpr float kExpoScale = 10.0F;
// Radians per unit of 10t, not a length of time: one full wave takes 3 units, which is 0.3 of the
// tween.
constexpr float kElasticPeriod = 2.0F * kPi / 3.0F;
constexpr float kElasticInOutPeriod = 2.0F * kPi / 4.5F;
constexpr float kElasticInOutShift = 11.125F;
constexpr float kElasticShift = 10.75F;
// This is 2.75 squared, so the first parabola reaches exactly 1 at t = 1 / 2.75.
constexpr float kBounceStrength = 7.5625F;
constexpr float kBounceSpan = 2.75F;

// Plain multiplication keeps the sign of a negative base, which OutBack relies on when it cubes t
// - 1.
float Power(float t, int exponent) {
    float result = 1.0F;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}

float OutPower(float t, int exponent) {
    return 1.0F - Power(1.0F - t, exponent);
}

// The factor 2^(exponent - 1) makes the first half end at 0.5. For the quadratic, t = 0.25 gives 2
// * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, int exponent) {
    return t < 0.5F ? Power(2.0F, exponent - 1) * Power(t, exponent)
                    : 1.0F - Power(-2.0F * t + 2.0F, exponent) / 2.0F;
}

// Four parabolas of equal curvature, each centred on its own dip. The added constants make
// neighbours meet at 1: at t = 2 / 2.75 the second gives 0.25 + 0.75 and the third 0.0625 +
// 0.9375.
float OutBounce(float t) {
    if (t < 1.0F / kBounceSpan) {
        return kBounceStrength * t * t;
    }
    if (t < 2.0F / kBounceSpan) {
        t -= 1.5F / kBounceSpan;
        return kBounceStrength * t * t + 0.75F;
    }
    if (t < 2.5F / kBounceSpan) {
        t -= 2.25F / kBounceSpan;
        return kBounceStrength * t * t + 0.9375F;
    }
    t -= 2.625F / kBounceSpan;
    return kBounceStrength * t * t + 0.984375F;
}

enum Exponent { kQuad = 2, kCubic = 3, kQuart = 4, kQuint = 5 };

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The exponential curves miss their ends slightly (InExpo would give 2^-10 at 0), and the
    // circular ones would take the root of a negative number outside the range.
    if (t <= 0.0F) {
        return 0.0F;
    }
    if (t >= 1.0F) {
        return 1.0F;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0F - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0F) / 2.0F;
    case Ease::InQuad:
        return InPower(t, kQuad);
    case Ease::OutQuad:
        return OutPower(t, kQuad);
    case Ease::InOutQuad:
        return InOutPower(t, kQuad);
    case Ease::InCubic:
        return InPower(t, kCubic);
    case Ease::OutCubic:
        return OutPower(t, kCubic);
    case Ease::InOutCubic:
        return InOutPower(t, kCubic);
    case Ease::InQuart:
        return InPower(t, kQuart);
    case Ease::OutQuart:
        return OutPower(t, kQuart);
    case Ease::InOutQuart:
        return InOutPower(t, kQuart);
    case Ease::InQuint:
        return InPower(t, kQuint);
    case Ease::OutQuint:
        return OutPower(t, kQuint);
    case Ease::InOutQuint:
        return InOutPower(t, kQuint);
    case Ease::InExpo:
        return std::pow(kExpoBase, kExpoScale * t - kExpoScale);
    case Ease::OutExpo:
        return 1.0F - std::pow(kExpoBase, -kExpoScale * t);
    case Ease::InOutExpo:
        return t < 0.5F ? std::pow(kExpoBase, 2.0F * kExpoScale * t - kExpoScale) / 2.0F
                        : (2.0F - std::pow(kExpoBase, -2.0F * kExpoScale * t + kExpoScale)) / 2.0F;
    case Ease::InCirc:
        return 1.0F - std::sqrt(1.0F - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0F - (t - 1.0F) * (t - 1.0F));
    case Ease::InOutCirc:
        return t < 0.5F ? (1.0F - std::sqrt(1.0F - 4.0F * t * t)) / 2.0F
                        : (std::sqrt(1.0F - Power(-2.0F * t + 2.0F, kQuad)) + 1.0F) / 2.0F;
    case Ease::InBack:
        // Dips below 0 first: t = 0.5 gives about 0.338 - 0.425 = -0.088. OutBack mirrors this and
        // gives about 1.088 there.
        return (kBackOvershoot + 1.0F) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack:
        return 1.0F + (kBackOvershoot + 1.0F) * Power(t - 1.0F, kCubic) +
               kBackOvershoot * Power(t - 1.0F, kQuad);
    case Ease::InOutBack:
        return t < 0.5F ? (Power(2.0F * t, kQuad) *
                           ((kBackInOutOvershoot + 1.0F) * 2.0F * t - kBackInOutOvershoot)) /
                              2.0F
                        : (Power(2.0F * t - 2.0F, kQuad) *
                               ((kBackInOutOvershoot + 1.0F) * (t * 2.0F - 2.0F) + kBackInOutOvershoot) +
                           2.0F) /
                              2.0F;
    case Ease::InElastic:
        return -std::pow(kExpoBase, kExpoScale * t - kExpoScale) *
               std::sin((t * kExpoScale - kElasticShift) * kElasticPeriod);
    case Ease::OutElastic:
        return std::pow(kExpoBase, -kExpoScale * t) * std::sin((t * kExpoScale - 0.75F) * kElasticPeriod) +
               1.0F;
    case Ease::InOutElastic:
        return t < 0.5F ? -(std::pow(kExpoBase, 2.0F * kExpoScale * t - kExpoScale) *
                            std::sin((2.0F * kExpoScale * t - kElasticInOutShift) * kElasticInOutPeriod)) /
                              2.0F
                        : (std::pow(kExpoBase, -2.0F * kExpoScale * t + kExpoScale) *
                           std::sin((2.0F * kExpoScale * t - kElasticInOutShift) * kElasticInOutPeriod)) /
                                  2.0F +
                              1.0F;
    case Ease::InBounce:
        // OutBounce run backward and upside down, so the small bounces come first.
        return 1.0F - OutBounce(1.0F - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5F ? (1.0F - OutBounce(1.0F - 2.0F * t)) / 2.0F
                        : (1.0F + OutBounce(2.0F * t - 1.0F)) / 2.0F;
    }
    // Reached only when ease holds a value outside the enumerators; progress is then linear.
    return t;
}

} // namespace plat::anim
