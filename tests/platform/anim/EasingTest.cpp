/*
 * Pins the easing curves down as functions from a time fraction to a progress fraction. Each test
 * reads Easing directly, so no world, clock or tween is involved. The checks go from the end
 * points, over known values half way, to the overshoot of the back curves and the default curve.
 */
#include "platform/anim/Easing.h"

#include <cmath>

#include <gtest/gtest.h>

namespace plat::anim::test {
namespace {

// The list is kept by hand: a curve left out here is skipped by the end point test without any
// failure.
constexpr Ease kAllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Ease ease : kAllEases) {
        EXPECT_EQ(Easing::Evaluate(ease, 0.0F), 0.0F) << static_cast<int>(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0F), 1.0F) << static_cast<int>(ease);
        // Times outside 0 to 1 are held at the nearer end, so a late frame cannot carry a value
        // past its target.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5F), 0.0F) << static_cast<int>(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5F), 1.0F) << static_cast<int>(ease);
        // Close to the ends the curves meet their end values without a jump (the circular ones steeply).
        EXPECT_NEAR(Easing::Evaluate(ease, 0.999F), 1.0F, 0.05F) << static_cast<int>(ease);
        // The tolerance leaves little room: OutCirc at 0.001 is sqrt(1 − 0.999²), about 0.0447.
        EXPECT_NEAR(Easing::Evaluate(ease, 0.001F), 0.0F, 0.05F) << static_cast<int>(ease);
    }
}

TEST(EasingTest, CurvesHaveTheirShapeHalfWay) {
    struct Case {
        Ease ease;
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5F},
        {Ease::InQuad, 0.25F},
        {Ease::OutQuad, 0.75F},
        {Ease::InCubic, 0.125F},
        {Ease::OutCubic, 0.875F},
        {Ease::InOutCubic, 0.5F},
        {Ease::OutCirc, std::sqrt(0.75F)},
        {Ease::InOutSine, 0.5F},
        {Ease::OutBounce, 0.765625F},
    };
    for (const auto& [ease, half] : cases) {
        EXPECT_NEAR(Easing::Evaluate(ease, 0.5F), half, 1e-5F) << static_cast<int>(ease);
    }
}

TEST(EasingTest, BackCurvesOvershoot) {
    // Both extremes begin at 0, so InBack has to go below zero and OutBack above one to pass.
    float highest = 0.0F;
    float lowest = 0.0F;
    for (int step = 1; step < 100; ++step) {
        const float t = static_cast<float>(step) / 100.0F;
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, t));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, t));
    }
    EXPECT_GT(highest, 1.05F);
    EXPECT_LT(lowest, -0.05F);
}

TEST(EasingTest, TheDefaultIsQuadraticOut) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

} // namespace
} // namespace plat::anim::test
