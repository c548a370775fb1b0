/*
 * Tests coroutine routines hosted by a component: when they step, what their waits mean and what
 * ends them. StartRoutine runs the body up to its first co_await at once, and RunFrames resumes it
 * as frames pass. Stopping a routine destroys its coroutine frame, which the tests observe through
 * FrameSentinel. With kFrame at 0.25 s, the expected step counts and times follow from the number
 * of frames.
 */
#include "WorldFixture.h"
#include "platform/core/Time.h"

#include <stdexcept>

namespace plat::test {
namespace {

using RoutineTest = WorldFixture;

// Sets a flag when the coroutine frame holding it is destroyed.
class FrameSentinel {
public:
    // Keeps a reference, so the bool must outlive the coroutine frame, not just the call that
    // created it.
    explicit FrameSentinel(bool& destroyed) : destroyed_(destroyed) {}
    ~FrameSentinel() { destroyed_ = true; }
    FrameSentinel(const FrameSentinel&) = delete;
    FrameSentinel& operator=(const FrameSentinel&) = delete;

private:
    bool& destroyed_;
};

class Host : public Component {
public:
    // Never returns by itself, so it ends only when something outside destroys its coroutine
    // frame; steps then tells how far it got.
    Routine CountFrames(bool& frameDestroyed) {
        const FrameSentinel sentinel(frameDestroyed);
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    }

    Routine WaitThenRecord(double seconds) {
        co_await WaitSeconds{seconds};
        resumedAt.push_back(Time::time());
    }

    // The flag is read by reference at each poll, so the caller can change it during the wait and
    // must keep it alive until the routine ends.
    Routine WaitForFlag(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        resumedAt.push_back(Time::time());
    }

    Routine ThrowAfterOneFrame() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }

    Routine DestroyOwnNode() {
        co_await NextFrame{};
        World::Instance().DestroyImmediate(node());
        ++steps; // the step goes on to its next wait; nothing runs after it
        co_await NextFrame{};
        ++steps;
    }

    Routine StopSelf() {
        // The routine is stopped while its first step is still running, so it runs on to the
        // co_await and is not resumed from there.
        StopAllRoutines();
        ++steps;
        co_await NextFrame{};
        ++steps;
    }

    int steps = 0;
    std::vector<double> resumedAt;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    const auto host = MakeNode("n")->AddComponent<Host>();
    bool frameDestroyed = false;
    const RoutineHandle handle = host->StartRoutine(host->CountFrames(frameDestroyed));
    EXPECT_EQ(host->steps, 1);
    EXPECT_TRUE(handle.IsRunning());
    RunFrames(3);
    // One step inside StartRoutine plus one in each of three frames.
    EXPECT_EQ(host->steps, 4);

    host->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(frameDestroyed);
    RunFrames(1);
    EXPECT_EQ(host->steps, 4);
}

TEST_F(RoutineTest, WaitSecondsUsesGameTime) {
    const auto host = MakeNode("n")->AddComponent<Host>();
    host->StartRoutine(host->WaitThenRecord(1.0));
    host->StartRoutine(host->WaitThenRecord(0.0));
    RunFrames(6);
    // The zero wait ends in frame 1 at 0.25 and the one-second wait in frame 4 at 1.0, so the
    // routine started second records first.
    EXPECT_EQ(host->resumedAt, (std::vector<double>{kFrame, 1.0})) << "a zero wait still waits one frame";
    EXPECT_EQ(world.runningRoutineCount(), 0U);
}

TEST_F(RoutineTest, WaitUntilPollsFromTheNextFrame) {
    const auto host = MakeNode("n")->AddComponent<Host>();
    bool flag = true;
    host->StartRoutine(host->WaitForFlag(flag));
    EXPECT_TRUE(host->resumedAt.empty());
    RunFrames(1);
    EXPECT_EQ(host->resumedAt, (std::vector<double>{kFrame}));

    flag = false;
    host->StartRoutine(host->WaitForFlag(flag));
    RunFrames(2);
    flag = true;
    RunFrames(1);
    // One frame from the first part, two with the flag false and one with it true: 4 * 0.25 = 1.0.
    EXPECT_EQ(host->resumedAt.back(), 4 * kFrame);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHost) {
    struct Case {
        const char* what;
        std::function<void(World&, const Ref<Host>&)> end;
        // Whether the coroutine frame must be gone after the two frames.
        bool ends;
        int steps; // after two frames
    };
    const Case cases[] = {
        {"host destroyed now", [](World& w, const Ref<Host>& h) { w.DestroyImmediate(h); }, true, 1},
        {"host destroyed at frame end", [](World& w, const Ref<Host>& h) { w.Destroy(h); }, true, 2},
        {"node destroyed", [](World& w, const Ref<Host>& h) { w.DestroyImmediate(h->node()); }, true, 1},
        {"node deactivated", [](World&, const Ref<Host>& h) { h->node()->SetActive(false); }, true, 1},
        {"parent deactivated", [](World&, const Ref<Host>& h) { h->node()->parent()->SetActive(false); },
         true, 1},
        {"host disabled", [](World&, const Ref<Host>& h) { h->SetEnabled(false); }, false, 3},
    };
    for (const Case& c : cases) {
        const auto host = MakeNode("child", MakeNode("parent"))->AddComponent<Host>();
        bool frameDestroyed = false;
        host->StartRoutine(host->CountFrames(frameDestroyed));
        c.end(world, host);
        RunFrames(2);
        EXPECT_EQ(frameDestroyed, c.ends) << c.what;
        // Step 1 ran inside StartRoutine. Destroy waits for the end of the frame, so one more step
        // gives 2; disabling the host stops nothing, so two frames give 3. shared() is needed
        // because -> throws on a destroyed host.
        EXPECT_EQ(host.shared()->steps, c.steps) << c.what;
        // Ends the routine that survives disabling while frameDestroyed is still in scope; its
        // sentinel would otherwise write to a dead bool later.
        world.Reset();
    }
}

TEST_F(RoutineTest, ReactivatingDoesNotResumeAStoppedRoutine) {
    const auto host = MakeNode("n")->AddComponent<Host>();
    bool frameDestroyed = false;
    host->StartRoutine(host->CountFrames(frameDestroyed));
    host->node()->SetActive(false);
    host->node()->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(host->steps, 1);
}

TEST_F(RoutineTest, StartIsRefusedOnAnInactiveNode) {
    const auto host = MakeNode("n")->AddComponent<Host>();
    host->node()->SetActive(false);
    bool frameDestroyed = false;
    const RoutineHandle handle = host->StartRoutine(host->CountFrames(frameDestroyed));
    EXPECT_FALSE(handle.IsRunning());
    // CountFrames was already called to build the argument, so a count of 0 also shows that the
    // coroutine starts suspended.
    EXPECT_EQ(host->steps, 0) << "the body never runs";
    EXPECT_TRUE(console.Contains(LogType::Error, "Routine not started"));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    const auto host = MakeNode("n")->AddComponent<Host>();
    bool frameDestroyed = false;
    host->StartRoutine(host->ThrowAfterOneFrame());
    host->StartRoutine(host->CountFrames(frameDestroyed));
    RunFrames(2);
    ASSERT_EQ(console.Count(LogType::Exception), 1U);
    EXPECT_EQ(console.entries().front().text, "routine failed");
    EXPECT_NE(console.entries().front().stackTrace.find("routine of"), std::string::npos);
    EXPECT_EQ(host->steps, 3) << "the other routine goes on";
    EXPECT_EQ(world.runningRoutineCount(), 1U);
    // The counting routine has to end here, because TearDown runs after frameDestroyed has left
    // scope.
    host->StopAllRoutines();
    EXPECT_TRUE(frameDestroyed);
}

TEST_F(RoutineTest, RoutineMayDestroyOrStopItsOwnHost) {
    const auto destroyer = MakeNode("a")->AddComponent<Host>();
    destroyer->StartRoutine(destroyer->DestroyOwnNode());
    const auto stopper = MakeNode("b")->AddComponent<Host>();
    const RoutineHandle stopped = stopper->StartRoutine(stopper->StopSelf());
    // StopSelf ends itself inside StartRoutine, so the handle is no longer running when the caller
    // gets it.
    EXPECT_FALSE(stopped.IsRunning());
    RunFrames(3);
    EXPECT_EQ(destroyer.shared()->steps, 1);
    EXPECT_EQ(stopper->steps, 1);
    EXPECT_EQ(world.runningRoutineCount(), 0U);
    EXPECT_EQ(console.Count(LogType::Exception), 0U);
}

} // namespace
} // namespace plat::test
