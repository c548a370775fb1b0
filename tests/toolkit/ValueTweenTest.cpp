/*
 * Checks tweens of floats, integers and colours that run on a host component and hand their values
 * to callbacks. A tween takes its first step inside the starting call and further steps once per
 * frame, so the tests start it, run quarter-second frames and compare what the callbacks recorded.
 * The host decides whether a tween runs: inactive, deactivated, missing and destroyed hosts have
 * their own tests. Pure calculations, such as integer rounding and colour modes, are tested
 * without host or frames.
 */
#include "platform/core/HeadlessDriver.h"
#include "platform/core/World.h"
#include "platform/testing/ConsoleCapture.h"
#include "toolkit/ColorTween.h"
#include "toolkit/FloatTween.h"
#include "toolkit/IntTween.h"
#include "toolkit/SampleTweenVaule.h"
#include "toolkit/TweenRunner.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

// A quarter is exact in binary, so a tween of one second advances by exact quarters and reaches
// its end without rounding error.
constexpr double kFrame = 0.25;

// The host of the tweens; a plain component.
class Host : public plat::Component {};

class ValueTweenTest : public ::testing::Test {
protected:
    ValueTweenTest() {
        // The world is a single shared instance, so whatever an earlier test left in it is cleared
        // before the node is made.
        world_.Reset();
        node_ = world_.CreateNode("Label");
        host_ = node_->AddComponent<Host>();
        // One frame first, so that the frame time is a steady quarter of a second.
        RunFrames(1);
    }
    // The destructor's body runs before the members are destroyed, so log_ still exists while the
    // world is reset.
    ~ValueTweenTest() override { world_.Reset(); }

    void RunFrames(int count) { driver_.RunFrames(count, kFrame); }
    auto Record() {
        // std::to_string writes six decimals, and four characters are kept: 2.5 becomes "2.50" and
        // 10 becomes "10.0".
        return [this](float value) { log_.push_back(std::to_string(value).substr(0, 4)); };
    }
    auto RecordFinish() {
        return [this] { log_.push_back("finish"); };
    }

    plat::World& world_ = plat::World::Instance();
    plat::HeadlessDriver driver_;
    plat::ConsoleCapture console_;
    plat::Ref<plat::Node> node_;
    plat::Ref<Host> host_;
    std::vector<std::string> log_;
};

TEST_F(ValueTweenTest, AFloatTweenStepsOncePerFrameAndFinishesAFrameAfterReachingItsEnd) {
    SampleTweenVaule::FloatTween(host_, 0.0F, 10.0F, 1.0F, Record(), RecordFinish());
    EXPECT_THAT(log_, ElementsAre("2.50"));
    RunFrames(5);
    // The call gives 2.5 and three frames give 5, 7.5 and 10. The fourth frame delivers the end
    // value again, followed by the finish, and the fifth adds nothing.
    EXPECT_THAT(log_, ElementsAre("2.50", "5.00", "7.50", "10.0", "10.0", "finish"));
}

TEST_F(ValueTweenTest, ATweenOfNoLengthEndsInsideTheCall) {
    SampleTweenVaule::Float0To1Tween(host_, 0.0F, Record(), RecordFinish());
    // No frame is run here. With a zero duration there are no steps between, just the end value
    // and the finish.
    EXPECT_THAT(log_, ElementsAre("1.00", "finish"));
}

TEST_F(ValueTweenTest, AnInactiveHostGetsTheEndValueOnceAndNoFinish) {
    node_->SetActive(false);
    // The jump to 7 happens in the call. The six frames last longer than the tween's second and
    // show that nothing follows.
    SampleTweenVaule::FloatTween(host_, 3.0F, 7.0F, 1.0F, Record(), RecordFinish());
    RunFrames(6);
    EXPECT_THAT(log_, ElementsAre("7.00"));
}

TEST_F(ValueTweenTest, WithoutAValueCallbackNothingRunsNotEvenTheFinish) {
    // The finish depends on the value callback being set, both for a tween with a length and for
    // one that would end inside the call.
    SampleTweenVaule::FloatTween(host_, 0.0F, 1.0F, 0.5F, {}, RecordFinish());
    SampleTweenVaule::Float0To1Tween(host_, 0.0F, {}, RecordFinish());
    RunFrames(4);
    EXPECT_TRUE(log_.empty());
}

TEST_F(ValueTweenTest, AHostDeactivatedHalfWayStopsTheTweenForGood) {
    SampleTweenVaule::FloatTween(host_, 0.0F, 1.0F, 1.0F, Record(), RecordFinish());
    RunFrames(1);
    node_->SetActive(false);
    RunFrames(2);
    // Reactivating does not resume the tween: the four frames would have been enough for the
    // remaining half.
    node_->SetActive(true);
    RunFrames(4);
    EXPECT_THAT(log_, ElementsAre("0.25", "0.50"));
}

TEST_F(ValueTweenTest, AMissingHostIsWarnedAbout) {
    // An empty reference and a reference to a destroyed component are treated alike: one warning
    // each and no call of the value callback.
    SampleTweenVaule::FloatTween({}, 0.0F, 1.0F, 1.0F, Record(), RecordFinish());
    world_.DestroyImmediate(host_);
    SampleTweenVaule::IntTween(host_, 0, 1, 1.0F, [this](std::int32_t) { log_.push_back("int"); });
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(console_.Count(plat::LogType::Warning), 2u);
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "Coroutine container is null"));
}

TEST_F(ValueTweenTest, IntTweensRoundHalvesToEven) {
    std::vector<std::int32_t> seen;
    SampleTweenVaule::IntTween(host_, 0, 5, 0.5F, [&seen](std::int32_t value) { seen.push_back(value); });
    // Half a second is two steps: the call reaches the middle, the first frame the end, and the
    // second frame repeats the end value.
    RunFrames(2);
    // 0.5 of the way is 2.5, which goes to 2.
    EXPECT_THAT(seen, ElementsAre(2, 5, 5));
}

TEST(IntTweenTest, ValuesAreExactFromEndToEndOfTheRange) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t start;
        std::int32_t target;
        float p;
        std::int32_t expected;
    };
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2 and 1.5 to 2. Progress
    // outside 0 to 1 is clamped. The distance from kMin to kMax, 4294967295, does not fit in 32
    // bits, and its middle, -0.5, rounds to 0. 16777217 has no exact float, so arithmetic in float
    // would miss the expected value.
    const Case cases[] = {
        {0, 5, 0.5F, 2},
        {1, 6, 0.5F, 4},
        {0, -5, 0.5F, -2},
        {0, 3, 0.5F, 2},
        {10, 20, 0.0F, 10},
        {10, 20, -1.0F, 10},
        {10, 20, 2.0F, 20},
        {kMin, kMax, 1.0F, kMax},
        {kMax, kMin, 1.0F, kMin},
        {kMin, kMax, 0.5F, 0},
        {kMax, kMin, 0.0F, kMax},
        {16'777'217, 16'777'219, 0.999999F, 16'777'219},
        {0, 2'000'000'000, 0.75F, 1'500'000'000},
    };
    for (const auto& [start, target, p, expected] : cases) {
        EXPECT_EQ(IntTween::ValueAt(start, target, p), expected) << start << " to " << target << " at " << p;
    }
}

TEST(ColorTweenTest, ModesKeepTheStartAlphaOrTheStartColour) {
    const plat::Color start{0.0F, 0.0F, 0.0F, 1.0F};
    const plat::Color target{1.0F, 0.5F, 0.25F, 0.0F};
    // Half way, All blends the four channels, with alpha going from 1 to 0.5. RGB leaves alpha at
    // the start's 1, and Alpha leaves the colour at the start's black.
    const struct {
        ColorTween::ColorTweenMode mode;
        plat::Color expected;
    } cases[] = {
        {ColorTween::ColorTweenMode::All, {0.5F, 0.25F, 0.125F, 0.5F}},
        {ColorTween::ColorTweenMode::RGB, {0.5F, 0.25F, 0.125F, 1.0F}},
        {ColorTween::ColorTweenMode::Alpha, {0.0F, 0.0F, 0.0F, 0.5F}},
    };
    for (const auto& [mode, expected] : cases) {
        ColorTween tween;
        plat::Color seen;
        tween.SetStartColor(start);
        tween.SetTargetColor(target);
        tween.SetColorTweenMode(mode);
        tween.SetTweenThing([&seen](const plat::Color& color) { seen = color; });
        tween.TweenValue(0.5F);
        EXPECT_EQ(seen, expected) << static_cast<int>(mode);
    }
}

TEST_F(ValueTweenTest, ARunnerStartedAgainStopsItsFirstTweenWithoutFinish) {
    TweenRunner<FloatTween> runner;
    FloatTween first;
    first.SetTargetValue(1.0F);
    first.SetDuration(1.0F);
    first.SetTweenThing([this](float) { log_.push_back("first"); });
    first.SetFinshCallback([this] { log_.push_back("first finish"); });
    runner.StartTween(host_, first);
    FloatTween second = first;
    second.SetTweenThing([this](float) { log_.push_back("second"); });
    // The copy carries the first tween's finish callback, which would log "first finish" when the
    // second one ends and spoil the count below.
    second.SetFinshCallback({});
    runner.StartTween(host_, second);
    RunFrames(6);
    // The one "first" comes from the step inside StartTween. The second tween logs five times: in
    // its call, in three frames up to the end, and once more with the end value.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "first"), 1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "first finish"), 0);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "second"), 5);
    EXPECT_FALSE(runner.IsRunning());
}

} // namespace
} // namespace bingo::test
