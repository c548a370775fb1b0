/*
 * Drives whole frames and checks what happens in them and in which order. Hooks added to a
 * FramePhase write to a log or counter, and the tests then compare the record with the expected
 * sequence. Exceptions thrown by hooks or driver steps are caught and show up in the console, so
 * those tests look there instead of expecting a throw. Most tests step the world through the
 * headless driver with fixed deltas, while the RealtimeDriver tests loop until a hook or step asks
 * the application to quit.
 */
#include "WorldFixture.h"
#include "platform/core/Application.h"
#include "platform/core/RealtimeDriver.h"
#include "platform/core/Time.h"

#include <stdexcept>

namespace plat::test {
namespace {

using FrameLoopTest = WorldFixture;

// Logs its Start and Update and the steps of a routine it starts in Start.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(std::vector<std::string>& log) : log_(log) {}

protected:
    void Start() override {
        log_.push_back("Start");
        StartRoutine(Steps());
    }
    void Update() override { log_.push_back("Update"); }

private:
    // The wait comes before the log entry, so a routine started during Start leaves no "Routine"
    // entry in its first frame and one in the second.
    Routine Steps() {
        while (true) {
            co_await NextFrame{};
            log_.push_back("Routine");
        }
    }

    std::vector<std::string>& log_;
};

TEST_F(FrameLoopTest, PhasesRunInTheFixedOrder) {
    auto& hooks = world.hooks();
    // The phases are listed in reverse, so the expected order can only come from the loop itself
    // and not from the order of registration.
    for (const FramePhase phase :
         {FramePhase::EndOfFrame, FramePhase::Tweens, FramePhase::Routines, FramePhase::Update,
          FramePhase::Start, FramePhase::Completions, FramePhase::Input}) {
        static_cast<void>(hooks.Add(phase, [this, phase] { log.push_back(std::string(ToString(phase))); }));
    }
    const auto doomed = MakeNode("doomed");
    doomed->AddComponent<Recorder>(log, "doomed");
    // The destroy is only queued here, so the doomed node still gets its Start and Update in the
    // coming frame and goes just before the EndOfFrame hook.
    world.Destroy(doomed);
    MakeNode("probe")->AddComponent<PhaseProbe>(log);
    // Drops the entries made while the components were being added, leaving only those of the
    // frame itself.
    log.clear();

    RunFrames(1);
    // A phase does its own work before its hooks. Of the two plain "Start" entries the first is
    // the probe's and the second the hook's, and the same holds for "Update".
    EXPECT_EQ(log, (std::vector<std::string>{"Input", "Completions", "doomed.Start", "Start", "Start",
                                             "doomed.Update", "Update", "Update", "Routines", "Tweens",
                                             "doomed.OnDisable", "doomed.OnDestroy", "EndOfFrame"}));
    log.clear();
    RunFrames(1);
    // The probe has already started, so the single "Start" is the hook's. The routine now resumes
    // and logs "Routine" ahead of the "Routines" hook.
    EXPECT_EQ(log, (std::vector<std::string>{"Input", "Completions", "Start", "Update", "Update", "Routine",
                                             "Routines", "Tweens", "EndOfFrame"}));
}

TEST_F(FrameLoopTest, HooksCanBeRemovedAndAreGuarded) {
    auto& hooks = world.hooks();
    int laterRuns = 0;
    int addedRuns = 0;
    // The second hook captures this variable by reference, so it sees the id assigned below, once
    // the third hook exists.
    HookId later = HookId::None;
    static_cast<void>(hooks.Add(FramePhase::Update, [&] { throw std::runtime_error("hook failed"); }));
    static_cast<void>(hooks.Add(FramePhase::Update, [&] {
        hooks.Remove(later); // removed before its turn in this same phase
        static_cast<void>(hooks.Add(FramePhase::Update, [&] { ++addedRuns; }));
    }));
    later = hooks.Add(FramePhase::Update, [&] { ++laterRuns; });

    RunFrames(1);
    EXPECT_EQ(laterRuns, 0);
    EXPECT_EQ(addedRuns, 0) << "a hook added during a phase waits for the next run of that phase";
    EXPECT_TRUE(console.Contains(LogType::Exception, "hook failed"));
    // The second hook runs again and adds another counter, but only the one added in the previous
    // frame is due, so the count is 1 and not 2.
    RunFrames(1);
    EXPECT_EQ(addedRuns, 1);
    EXPECT_FALSE(hooks.Remove(later));
}

TEST_F(FrameLoopTest, ClocksAdvanceAtFrameStart) {
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::frameCount(), 0);
    std::vector<double> seen;
    static_cast<void>(world.hooks().Add(FramePhase::Update, [&] { seen.push_back(Time::time()); }));
    driver.RunFrames(2, 0.5);
    driver.RunFrames(1, 0.25);
    // The clock moves before the hooks run, so the first frame already reads 0.5 and the third
    // reads 0.5 + 0.5 + 0.25 = 1.25.
    EXPECT_EQ(seen, (std::vector<double>{0.5, 1.0, 1.25}));
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_EQ(Time::realtimeSinceStartup(), 1.25) << "the headless driver's real time is its manual clock";
}

TEST_F(FrameLoopTest, RunFrameRejectsBadDeltasAndNesting) {
    EXPECT_THROW(world.RunFrame(-0.1), std::invalid_argument);
    EXPECT_THROW(world.RunFrame(std::numeric_limits<double>::infinity()), std::invalid_argument);
    // The nested call throws inside the hook, where the exception is logged. The outer frame still
    // finishes, and the frame count of 1 shows that neither the nested call nor the rejected
    // deltas counted.
    static_cast<void>(world.hooks().Add(FramePhase::Input, [&] { world.RunFrame(kFrame); }));
    RunFrames(1);
    EXPECT_TRUE(console.Contains(LogType::Exception, "inside a frame"));
    EXPECT_EQ(Time::frameCount(), 1);
    static_cast<void>(world.hooks().Add(FramePhase::Input, [&] { world.Reset(); }));
    RunFrames(1);
    EXPECT_TRUE(console.Contains(LogType::Exception, "World::Reset called during a frame"));
}

TEST_F(FrameLoopTest, RunUntilStopsWhenDoneOrOutOfFrames) {
    EXPECT_TRUE(driver.RunUntil([] { return Time::frameCount() == 3; }, 10, kFrame));
    EXPECT_EQ(Time::frameCount(), 3);
    // The condition never holds, so all 4 allowed frames run and the count goes from 3 to 7.
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 4, kFrame));
    EXPECT_EQ(Time::frameCount(), 7);
}

TEST_F(FrameLoopTest, RealtimeDriverRunsUntilQuitIsRequested) {
    static_cast<void>(world.hooks().Add(FramePhase::Update, [] {
        if (Time::frameCount() == 3) {
            Application::Quit();
        }
    }));
    // A high target keeps the interval between frames short, so the test does not wait long in
    // real time.
    Application::SetTargetFrameRate(1000);
    RealtimeDriver().Run();
    EXPECT_EQ(Time::frameCount(), 3);
    RealtimeDriver().Run();
    EXPECT_EQ(Time::frameCount(), 3) << "a pending quit request returns at once";
}

TEST_F(FrameLoopTest, RealtimeDriverRunsItsStepsAroundEveryFrame) {
    std::vector<std::string> order;
    static_cast<void>(world.hooks().Add(FramePhase::Input, [&order] { order.push_back("frame"); }));
    RealtimeDriver::FrameSteps steps{[&order] { order.push_back("before"); },
                                     [&order] {
                                         order.push_back("after");
                                         // Quit has to come before the throw, or the request would
                                         // never be made and Run would not return. Throwing on
                                         // both frames also shows that a failing step does not
                                         // stop the loop.
                                         if (Time::frameCount() == 2) {
                                             Application::Quit();
                                         }
                                         throw std::runtime_error("drawing failed");
                                     }};
    Application::SetTargetFrameRate(1000);
    RealtimeDriver(world, std::move(steps)).Run();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "frame", "after", "before", "frame", "after"}));
    EXPECT_TRUE(console.Contains(LogType::Exception, "drawing failed")) << "a failing step is logged";
}

TEST(RealtimeDriverTest, FrameIntervalFollowsTheTargetOrTheDefaultCap) {
    struct Case {
        int target;
        double interval;
    };
    // Both the "no target" constant and a target of 0 fall back to a default interval instead of
    // dividing by the target.
    for (const Case c :
         {Case{30, 1.0 / 30}, Case{60, 1.0 / 60}, Case{Application::kNoTargetFrameRate, 1.0 / 60},
          Case{0, 1.0 / RealtimeDriver::kDefaultFrameCap}}) {
        EXPECT_DOUBLE_EQ(RealtimeDriver::FrameInterval(c.target), c.interval) << c.target;
    }
}

} // namespace
} // namespace plat::test
