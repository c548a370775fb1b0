/*
 * Plays single tweens and short chains on a hand-stepped clock and checks values, callbacks and
 * endings. A tween's first update takes the start value, and later ones move on from there.
 * Completion runs once at the end, whereas a plain kill, a destroyed target or a throwing setter
 * ends a tween without it. Errors are read back from the captured console.
 */
#include "AnimFixture.h"
#include "platform/anim/Tweens.h"
#include "platform/core/PhaseHooks.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plat::anim::test {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 0.125;

class TweenTest : public AnimFixture {};

TEST_F(TweenTest, ANewTweenPlaysFromTheNextUpdateOnTheGameClock) {
    const auto node = MakeNode();
    int completions = 0;
    Tweens::LocalMoveX(node, 10.0F, 0.5F)->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_EQ(node->localPosition().x, 0.0F);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);

    std::vector<float> seen;
    for (int frame = 0; frame < 6; ++frame) {
        Step(kFrame);
        seen.push_back(node->localPosition().x);
    }
    // The first 0 is the starting update, then each frame adds 0.125 / 0.5 of 10. The sixth frame
    // shows that a finished tween neither moves on nor completes again.
    EXPECT_THAT(seen, ElementsAre(0.0F, 2.5F, 5.0F, 7.5F, 10.0F, 10.0F));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeDuringUpdatesStartsInThatFramesTweensPhase) {
    const auto node = MakeNode();
    bool made = false;
    // The result of Add is dropped, so the test cannot remove the hook, and made keeps later
    // frames from starting more tweens.
    static_cast<void>(world_.hooks().Add(FramePhase::Update, [&] {
        if (!made) {
            made = true;
            Tweens::LocalMoveY(node, 4.0F, 0.25F)->SetEase(Ease::Linear);
        }
    }));
    Step(kFrame);
    EXPECT_EQ(node->localPosition().y, 0.0F);
    Step(kFrame);
    // Half way after two steps: the step that made the tween already counted as its starting
    // update. A start one frame later would still show 0 here.
    EXPECT_EQ(node->localPosition().y, 2.0F);
    Step(kFrame);
    EXPECT_EQ(node->localPosition().y, 4.0F);
}

TEST_F(TweenTest, EasedTweensEndExactlyOnTheirEndValue) {
    for (const Ease ease : {Ease::Linear, Ease::InCubic, Ease::OutCubic, Ease::OutCirc, Ease::OutBack,
                            Ease::OutQuad, Ease::InOutSine, Ease::OutBounce}) {
        const auto node = MakeNode();
        node->SetLocalPosition({0.3F, -7.1F, 0.0F});
        // 12.7 and 0.1 have no exact float, so start plus a rounded difference could miss the end
        // by a bit. The test asks for the end value itself.
        Tweens::LocalMove(node, {12.7F, 0.1F, 3.3F}, 0.3F)->SetEase(ease);
        // One step starts the tween, three cover 0.3 s, and the fifth makes up for rounding in the
        // summed time.
        Step(0.1, 5);
        EXPECT_EQ(node->localPosition(), Vector3(12.7F, 0.1F, 3.3F)) << static_cast<int>(ease);
    }
}

TEST_F(TweenTest, TheDelayWaitsAndTheStartValueIsTakenWhenTheTweenStarts) {
    const auto node = MakeNode();
    Tweens::LocalMoveX(node, 10.0F, 0.25F)->SetEase(Ease::Linear).SetDelay(0.25F);
    Step(kFrame, 2);
    // Moved during the delay: the tween starts from here.
    node->SetLocalPosition({6.0F, 0.0F, 0.0F});
    // The delay ends in this step and 6 becomes the start. Half of the way to 10 is then 8, where
    // a start value taken at creation would give 5.
    Step(kFrame);
    EXPECT_EQ(node->localPosition().x, 6.0F);
    Step(kFrame);
    EXPECT_EQ(node->localPosition().x, 8.0F);
    Step(kFrame);
    EXPECT_EQ(node->localPosition().x, 10.0F);
}

TEST_F(TweenTest, ARelativeMoveAndBackEndsWhereItStarted) {
    const auto node = MakeNode();
    // Binary-exact values, so that the way back is exact in floats too.
    const Vector3 start{3.25F, 4.5F, -0.75F};
    node->SetLocalPosition(start);
    auto sequence = Tweens::CreateSequence();
    // The end values are offsets here, and each is added to the position found when its own tween
    // starts: 3.25 + 20 = 23.25, then 23.25 − 20 = 3.25.
    sequence->Append(Tweens::LocalMove(node, {20.0F, -5.5F, 0.0F}, 0.3F)->SetRelative())
        .Append(Tweens::LocalMove(node, {-20.0F, 5.5F, 0.0F}, 0.3F)->SetRelative().SetEase(Ease::InCubic));
    Step(0.05);
    Step(0.15, 2);
    EXPECT_NEAR(node->localPosition().x, start.x + 20.0F, kTolerance);
    Step(0.1, 5);
    EXPECT_EQ(node->localPosition(), start);
}

TEST_F(TweenTest, TheChainedScaleOfACellPassesItsValuesOnTime) {
    const auto cell = MakeNode("Cell");
    auto sequence = Tweens::CreateSequence();
    sequence->Append(Tweens::Scale(cell, 0.9F, 0.1F)->SetEase(Ease::Linear))
        .Append(Tweens::Scale(cell, 1.1F, 0.1F)->SetEase(Ease::Linear))
        .Append(Tweens::Scale(cell, 1.0F, 0.1F)->SetEase(Ease::Linear));
    constexpr double kStep = 0.025;
    Step(kStep);
    std::vector<float> seen;
    // seen[i] belongs to (i + 1) × 0.025 s, as the starting step is not stored. The last of the 13
    // steps reaches 0.325 s, past the end of the chain.
    for (int frame = 1; frame <= 13; ++frame) {
        Step(kStep);
        seen.push_back(cell->localScale().x);
    }
    // At 0.05 s, 0.15 s, 0.25 s and 0.3 s.
    EXPECT_NEAR(seen[1], 0.95F, kTolerance);
    EXPECT_NEAR(seen[5], 1.0F, kTolerance);
    EXPECT_NEAR(seen[9], 1.05F, kTolerance);
    EXPECT_EQ(cell->localScale(), Vector3::one());
    EXPECT_EQ(cell->localScale().y, cell->localScale().x);
}

TEST_F(TweenTest, KillingByTargetMidwayStopsWithoutCompletion) {
    const auto node = MakeNode();
    const auto other = MakeNode("Other");
    int completions = 0;
    Tweens::LocalMoveX(node, 10.0F, 1.0F)->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::Scale(node, 2.0F, 1.0F)->OnComplete([&] { ++completions; });
    Tweens::LocalMoveX(other, 10.0F, 1.0F)->SetEase(Ease::Linear);
    Step(0.25, 3);
    // The count is of tweens, not nodes: the move and the scale of node, but not the move of
    // other, which goes on to its end.
    EXPECT_EQ(Tweens::Kill(node), 2);
    const Vector3 stopped = node->localPosition();
    EXPECT_EQ(stopped.x, 5.0F);
    Step(0.25, 4);
    EXPECT_EQ(node->localPosition(), stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other->localPosition().x, 10.0F);
}

TEST_F(TweenTest, KillingWithCompletionJumpsToTheEnd) {
    const auto node = MakeNode();
    int completions = 0;
    const auto tween = Tweens::LocalMoveX(node, 10.0F, 1.0F);
    tween->OnComplete([&] { ++completions; });
    Step(0.25, 2);
    tween->Kill(true);
    EXPECT_EQ(node->localPosition().x, 10.0F);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->IsComplete());
    // The tween is already over, so a second kill must not run the completion again.
    tween->Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ADestroyedTargetOrOwnerIsNeverTouchedAgain) {
    const auto target = MakeNode("Target");
    const auto owner = MakeNode("Owner");
    const auto linked = MakeNode("Linked");
    int completions = 0;
    const auto onTarget = Tweens::Scale(target, 3.0F, 1.0F);
    onTarget->OnComplete([&] { ++completions; });
    const auto onOwner = Tweens::Scale(linked, 3.0F, 1.0F);
    // SetLink ties the tween to a second node: linked itself stays alive, yet its scale stops when
    // owner is destroyed.
    onOwner->SetLink(owner).OnComplete([&] { ++completions; });
    Step(0.25, 2);
    world_.DestroyImmediate(target);
    world_.DestroyImmediate(owner);
    const Vector3 linkedScale = linked->localScale();
    Step(0.25, 6);
    EXPECT_FALSE(onTarget->IsActive());
    EXPECT_FALSE(onOwner->IsActive());
    EXPECT_EQ(linked->localScale(), linkedScale);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(console_.Count(LogType::Exception), 0u);
}

TEST_F(TweenTest, AShakeEndsOnItsStartRotation) {
    const auto heart = MakeNode("Heart");
    heart->SetLocalEulerAngles({0.0F, 0.0F, 30.0F});
    Tweens::ShakeRotation(heart, 0.7F, {0.0F, 0.0F, 15.0F}, 6, 90.0F, true);
    float farthest = 0.0F;
    for (int frame = 0; frame < 40; ++frame) {
        Step(0.025);
        const Vector3 angles = heart->localEulerAngles();
        EXPECT_EQ(angles.x, 0.0F);
        EXPECT_EQ(angles.y, 0.0F);
        EXPECT_LE(std::abs(angles.z - 30.0F), 15.0F + kTolerance);
        farthest = std::max(farthest, std::abs(angles.z - 30.0F));
    }
    // Without this a shake that never moves the node would pass, since the other checks only limit
    // how far it goes.
    EXPECT_GT(farthest, 1.0F);
    EXPECT_EQ(heart->localEulerAngles(), Vector3(0.0F, 0.0F, 30.0F));
}

TEST_F(TweenTest, AFailingCompletionIsLoggedAndOthersGoOn) {
    const auto node = MakeNode();
    int completions = 0;
    Tweens::Scale(node, 2.0F, 0.125F)->OnComplete([] { throw std::runtime_error("completion failed"); });
    Tweens::LocalMoveX(node, 1.0F, 0.125F)->OnComplete([&] { ++completions; });
    // Both tweens end in the second step, and the throw from the first completion must not keep
    // the second from running.
    Step(kFrame, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(console_.Contains(LogType::Exception, "completion failed"));
}

TEST_F(TweenTest, ATweenWhoseValueThrowsIsLoggedAndKilled) {
    int calls = 0;
    Tweens::To<float>([] { return 0.0F; },
                      [&calls](const float&) {
                          ++calls;
                          throw std::runtime_error("setter failed");
                      },
                      1.0F, 1.0F);
    Step(kFrame, 4);
    // The setter throws in the first update, which kills the tween, so the three later steps
    // neither call it nor log again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(console_.Count(LogType::Exception), 1u);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, AWorldResetForgetsTheTweensOfTheOldWorld) {
    int calls = 0;
    Tweens::To<float>([] { return 0.0F; }, [&calls](const float&) { ++calls; }, 1.0F, 10.0F);
    Step(kFrame);
    // The ten-second tween is still playing here. After the reset its setter must stay silent, so
    // calls remains at the 1 from the first step.
    world_.Reset();
    const auto node = MakeNode();
    Tweens::LocalMoveX(node, 1.0F, 0.125F);
    Step(kFrame, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->localPosition().x, 1.0F);
}

} // namespace
} // namespace plat::anim::test
