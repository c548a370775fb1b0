/*
 * Checks components that send a wave through the children of a node, one child after another,
 * either as jumps or as changes of scale. The fixture builds a row of five children, and a test
 * adds a component, runs frames of 1/64 second and watches the children's positions or scales.
 * Components that need settings are added through a helper that applies them before the creation
 * callback, since a wave may start at creation. Timing is checked with a margin of frames, because
 * a change can be seen only after the frame that made it.
 */
#include "toolkit/WaveAnimation.h"

#include "platform/core/AwakeBatch.h"
#include "tests/toolkit/AnimationFixture.h"
#include "toolkit/ScaleWaveAnimation.h"

#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// A power of two is exact in binary, so adding up frames gives no drift: 64 frames are exactly one
// second.
constexpr double kFrame = 1.0 / 64.0;
constexpr int kChildren = 5;
// A wave of 5 children with the default times: 5 x 0.15 s of staggered starts, then 0.6 + 0.75 + 1 s.
constexpr double kDefaultWaveLength = 3.1;
// Slack for rounding, far below one frame, so it cannot hide a jump that starts a frame early.
constexpr double kFrameTolerance = 1e-9;

class WaveAnimationTest : public AnimationFixture {
protected:
    // row_ is created in the initializer list, before the loop makes the children below it.
    WaveAnimationTest() : row_(world.CreateNode("Row")) {
        for (int index = 0; index < kChildren; ++index) {
            children_.push_back(world.CreateNode("Ball", row_));
        }
    }

    // The waves' components are configured before their creation callback, as a template would.
    template <class T, class Configure>
    plat::Ref<T> Add(Configure&& configure) {
        // Holds back the creation callback until the batch goes out of scope at the end of this
        // function, after configure has run. Without it the component would start with its default
        // fields.
        plat::AwakeBatch batch;
        auto wave = row_->AddComponent<T>();
        configure(*wave);
        return wave;
    }

    // Runs frames for the given seconds and returns, per child, the game times at which it left the
    // rest height (the starts of its jumps).
    std::vector<std::vector<double>> JumpStarts(double seconds) {
        std::vector<std::vector<double>> starts(children_.size());
        std::vector<bool> moving(children_.size(), false);
        for (double elapsed = 0.0; elapsed < seconds; elapsed += kFrame) {
            RunFrames(1, kFrame);
            for (std::size_t index = 0; index < children_.size(); ++index) {
                // Rest means a height of exactly zero. A start is a change from rest to away, so
                // heights of 0, 3, 5, 0 count as one jump. A child already in the air when the
                // call begins is counted in the first frame.
                const bool away = children_[index]->localPosition().y != 0.0F;
                if (away && !moving[index]) {
                    starts[index].push_back(plat::Time::time());
                }
                moving[index] = away;
            }
        }
        return starts;
    }

    [[nodiscard]] std::vector<float> Heights() const {
        std::vector<float> heights;
        for (const auto& child : children_) {
            heights.push_back(child->localPosition().y);
        }
        return heights;
    }

    plat::Ref<plat::Node> row_;
    std::vector<plat::Ref<plat::Node>> children_;
};

TEST_F(WaveAnimationTest, ChildrenJumpInTurnAndTheNextWaveFollowsTheEndOfTheLast) {
    auto wave = row_->AddComponent<WaveAnimation>();
    // No frame has run yet, so the component has gathered its children by the time AddComponent
    // returns.
    ASSERT_EQ(wave->childs().size(), children_.size());
    const double waveStart = kFrame; // the first frame, in which the component starts
    // Long enough for the second jump of every child, too short for a third.
    const auto starts = JumpStarts(2.0 * kDefaultWaveLength - 0.25);
    for (std::size_t index = 0; index < starts.size(); ++index) {
        ASSERT_EQ(starts[index].size(), 2U) << "child " << index;
        // The first child also waits one step: child 0 is due 0.15 seconds after the wave starts,
        // child 4 after 0.75.
        const double due = waveStart + static_cast<double>(index + 1) * ChildWaveAnimation::kDefaultWaveSpeed;
        // A start shows in the first frame past its time.
        EXPECT_GT(starts[index][0], due - kFrameTolerance) << "child " << index;
        EXPECT_LE(starts[index][0], due + kFrame) << "child " << index;
        // The next wave starts in the frame after the last one ended.
        const double gap = starts[index][1] - starts[index][0];
        EXPECT_GE(gap, kDefaultWaveLength - kFrame) << "child " << index;
        // Two frames of margin: one because the next wave starts a frame late, one because a jump
        // is seen only at the end of a frame.
        EXPECT_LE(gap, kDefaultWaveLength + 2.0 * kFrame) << "child " << index;
    }
    EXPECT_FALSE(LoggedProblems());
}

TEST_F(WaveAnimationTest, AJumpRisesToTheHeightAndComesBackToRest) {
    auto wave = Add<WaveAnimation>([](WaveAnimation& configured) {
        configured.height = 24.0F;
        // This time and the next are whole numbers of frames, 8 and 16.
        configured.waveSpeed = 0.125F;
        configured.moveUseTime = 0.25F;
    });
    float highest = 0.0F;
    for (int frame = 0; frame < 64; ++frame) {
        RunFrames(1, kFrame);
        highest = std::max(highest, children_[0]->localPosition().y);
    }
    EXPECT_FLOAT_EQ(highest, 24.0F);
    EXPECT_FLOAT_EQ(children_[0]->localPosition().y, 0.0F);
}

TEST_F(WaveAnimationTest, NothingOfAWaveRunsAfterTheComponentIsDestroyed) {
    struct Case {
        const char* when;
        float playDelay;
        double destroyAfter;
    };
    // At 0.5 seconds three children have started. A delay of 0.5 is still running at 0.25. In the
    // last case the first wave ends at about 0.5 + 3.1 = 3.6 and the next is due at about 4.1, so
    // 3.9 falls between them.
    for (const Case& run : {Case{"mid-wave", -1.0F, 0.5}, Case{"during the start delay", 0.5F, 0.25},
                            Case{"during the delay between waves", 0.5F, 3.9}}) {
        auto wave =
            Add<WaveAnimation>([&run](WaveAnimation& configured) { configured.playDelay = run.playDelay; });
        RunFrames(static_cast<int>(run.destroyAfter / kFrame), kFrame);
        world.DestroyImmediate(plat::Ref<plat::Object>(wave));
        // Children may be left in mid-air, so the heights are compared with this snapshot and not
        // with zero.
        const auto frozen = Heights();
        RunFrames(static_cast<int>(2.0 * kDefaultWaveLength / kFrame), kFrame);
        EXPECT_EQ(Heights(), frozen) << run.when;
        EXPECT_FALSE(LoggedProblems()) << run.when;
        for (const auto& child : children_) {
            // The next case uses the same children and has to start from rest.
            child->SetLocalPosition({});
        }
    }
}

TEST_F(WaveAnimationTest, StoppedOrNotLoopingTheRunningWaveCompletesAndNoOtherFollows) {
    for (const bool stop : {true, false}) {
        // The flag picks one of two ways to end: a looping wave that is stopped by hand, or one
        // that does not loop and is left alone.
        auto wave = Add<WaveAnimation>([stop](WaveAnimation& configured) { configured.isLoop = stop; });
        // Eight frames are 0.125 seconds: the wave is running, but the first jump is due only
        // after 0.15, so JumpStarts still sees all of them.
        RunFrames(8, kFrame);
        if (stop) {
            wave->Stop();
        }
        const auto starts = JumpStarts(2.0 * kDefaultWaveLength);
        EXPECT_THAT(starts, ::testing::Each(::testing::SizeIs(1))) << "stop " << stop;
        EXPECT_FALSE(wave->isPlaying());
        EXPECT_TRUE(wave->isPlayFisish());
        // Play starts a wave at once.
        wave->Play();
        EXPECT_FALSE(wave->isPlayFisish());
        // Removed before the next round, so that two components never move the same row.
        world.DestroyImmediate(plat::Ref<plat::Object>(wave));
    }
}

TEST_F(WaveAnimationTest, WithoutAutomaticPlayNothingMovesUntilPlay) {
    auto wave = Add<WaveAnimation>([](WaveAnimation& configured) { configured.isAutoPlay = false; });
    const auto idle = JumpStarts(1.0);
    EXPECT_THAT(idle, ::testing::Each(::testing::IsEmpty()));
    wave->Play();
    // One second covers the last child's start at 0.75 and ends well before a second wave, hence
    // one jump each.
    const auto playing = JumpStarts(1.0);
    EXPECT_THAT(playing, ::testing::Each(::testing::SizeIs(1)));
}

TEST_F(WaveAnimationTest, AScaleWaveStartsWhenCreatedAndReturnsEachChildToItsOwnScale) {
    // A child with a scale of its own shows that the wave returns to the value it found and not to
    // one.
    children_[1]->SetLocalScale(2.0F);
    auto wave = Add<ScaleWaveAnimation>([](ScaleWaveAnimation& configured) {
        configured.scale = plat::Vector3{3.0F, 3.0F, 3.0F};
        configured.waveSpeed = 0.125F;
        configured.moveUseTime = 0.25F;
        configured.isLoop = false;
    });
    // No frame has run since Add returned. The jumping wave, by contrast, starts in its first
    // frame.
    EXPECT_FALSE(wave->isPlayFisish()) << "the first wave started at creation";
    float largest = 0.0F;
    for (int frame = 0; frame < 128; ++frame) {
        RunFrames(1, kFrame);
        largest = std::max(largest, children_[1]->localScale().x);
    }
    // The configured scale is the value reached, not a factor: the child that starts at 2 peaks at
    // 3, not at 6.
    EXPECT_FLOAT_EQ(largest, 3.0F);
    EXPECT_EQ(children_[1]->localScale(), plat::Vector3::one() * 2.0F);
    EXPECT_EQ(children_[0]->localScale(), plat::Vector3::one());

    auto idle =
        Add<ScaleWaveAnimation>([](ScaleWaveAnimation& configured) { configured.isAutoPlay = false; });
    EXPECT_FALSE(idle->isPlaying());
    // A component that has never played reports its wave as finished, so this flag alone does not
    // show that one took place.
    EXPECT_TRUE(idle->isPlayFisish());
}

} // namespace
} // namespace bingo::test
