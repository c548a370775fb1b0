/*
 * Checks the path of Tweens::Jump: a straight move to a world position with parabolic arcs added
 * to y. The tests step the clock by hand and compare positions at chosen moments. The first step
 * only starts a tween at time zero, so times are counted from the end of that step.
 */
#include "AnimFixture.h"
#include "platform/anim/Tweens.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace plat::anim::test {
namespace {

constexpr double kFrame = 0.125;

class JumpTweenTest : public AnimFixture {};

TEST_F(JumpTweenTest, XAndZGoStraightAndYArcsOncePerJump) {
    const auto node = MakeNode();
    node->SetPosition({-4.0F, 1.0F, 2.0F});
    const Vector3 end{4.0F, 3.0F, 6.0F};
    // No ease is set and x still moves evenly: after an eighth of the time it has gone from −4 to
    // −3, an eighth of 8. With two jumps in one second f is then 0.25, and the arc adds 3 × 4 ×
    // 0.25 × 0.75 = 2.25.
    Tweens::Jump(node, end, 3.0F, 2, 1.0F);
    Step(kFrame);
    struct Sample {
        double time;
        Vector3 position;
    };
    // y: the straight line from 1 to 3 plus 3 × 4f(1 − f), f the fraction of the jump under way.
    const std::vector<Sample> samples{{0.125, {-3.0F, 1.25F + 2.25F, 2.5F}},
                                      {0.25, {-2.0F, 1.5F + 3.0F, 3.0F}},
                                      {0.5, {0.0F, 2.0F, 4.0F}},
                                      {0.75, {2.0F, 2.5F + 3.0F, 5.0F}},
                                      {0.875, {3.0F, 2.75F + 2.25F, 5.5F}}};
    double now = 0.0;
    for (const Sample& sample : samples) {
        // Samples hold times since the start while Step takes a length, so only the difference is
        // passed.
        Step(sample.time - now);
        now = sample.time;
        EXPECT_NEAR(node->position().x, sample.position.x, kTolerance) << sample.time;
        EXPECT_NEAR(node->position().y, sample.position.y, kTolerance) << sample.time;
        EXPECT_NEAR(node->position().z, sample.position.z, kTolerance) << sample.time;
    }
    Step(kFrame);
    EXPECT_EQ(node->position(), end);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(JumpTweenTest, TheEndIsAWorldPositionUnderAMovedParent) {
    const auto parent = MakeNode("Parent");
    parent->SetPosition({100.0F, 50.0F, 0.0F});
    const auto node = MakeNode("Child", parent);
    Tweens::Jump(node, {10.0F, 20.0F, 0.0F}, 40.0F, 1, 0.5F);
    Step(kFrame);
    Step(0.25);
    // Half way: the top of the one arc.
    EXPECT_NEAR(node->position().y, 35.0F + 40.0F, kTolerance);
    Step(0.25);
    EXPECT_EQ(node->position(), Vector3(10.0F, 20.0F, 0.0F));
    // The parent is only shifted, so the local end is (10 − 100, 20 − 50).
    EXPECT_EQ(node->localPosition(), Vector3(-90.0F, -30.0F, 0.0F));
}

TEST_F(JumpTweenTest, NoJumpsIsAPlainMoveAndTheEaseShapesTheWholePath) {
    const auto plain = MakeNode("Plain");
    // Zero jumps drop the height of 5 altogether: y is just half of 8 at half time.
    Tweens::Jump(plain, {8.0F, 8.0F, 0.0F}, 5.0F, 0, 1.0F);
    const auto eased = MakeNode("Eased");
    Tweens::Jump(eased, {8.0F, 0.0F, 0.0F}, 5.0F, 1, 1.0F)->SetEase(Ease::InQuad);
    Step(kFrame);
    Step(0.5);
    EXPECT_NEAR(plain->position().y, 4.0F, kTolerance);
    // InQuad at half time is a quarter of the way: a quarter along x, 4 × 0.25 × 0.75 of the height.
    EXPECT_NEAR(eased->position().x, 2.0F, kTolerance);
    EXPECT_NEAR(eased->position().y, 3.75F, kTolerance);
}

} // namespace
} // namespace plat::anim::test
