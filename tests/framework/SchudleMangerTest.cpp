/*
 * Pins down when scheduled actions run, in which order, and what ends them early. Probe's methods
 * are wrapped in delegates and given to the scheduler, RunFrames moves the clock on by 0.125
 * seconds a frame, and the recorded times and remaining counts show the outcome. All cancelling
 * goes by delegate equality or by owner, so several tests schedule equal actions to see which one
 * is picked. The delays are mostly binary fractions, which lets recorded times be compared
 * exactly.
 */
#include "framework/SchudleManger.h"

#include "platform/core/Time.h"
#include "tests/support/FrameworkFixture.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

// Records when its callbacks run; its member functions give delegates that compare equal.
class Probe : public plat::Component {
public:
    void Hit() { hits.push_back(plat::Time::time()); }
    void OtherHit() { otherHits.push_back(plat::Time::time()); }
    void Finish() { finishes.push_back(plat::Time::time()); }
    void Throw() { throw std::runtime_error("timer failed"); }
    // True at the first poll (1 < 2) and false at the second (2 < 2), so a loop on it ends after
    // two polls.
    bool PollTwice() { return ++polls < 2; }
    bool PollForever() {
        ++polls;
        return true;
    }
    bool PollThrows() { throw std::runtime_error("condition failed"); }

    std::vector<double> hits;
    std::vector<double> otherHits;
    std::vector<double> finishes;
    int polls = 0;
};

// The probe sits on a node of its own, so its records stay readable when a test destroys an owner
// or switches off the manager's node.
class SchudleMangerTest : public FrameworkFixture {
protected:
    using Action = SchudleManger::Action;
    using Condition = SchudleManger::LoopCondition;

    SchudleMangerTest() : probe_(plat::World::Instance().CreateNode("probe")->AddComponent<Probe>()) {}

    // Each call wraps the method anew. The results are equal because target and method are the
    // same, so a test can cancel with a fresh Bound and need not keep the one it scheduled.
    template <auto Method>
    Action Bound() {
        return Action::Bind<Method>(probe_);
    }
    template <auto Method>
    Condition BoundCondition() {
        return Condition::Bind<Method>(probe_);
    }

    SchudleManger& scheduler() { return SchudleManger::instance(); }

    plat::Ref<Probe> probe_;
};

TEST_F(SchudleMangerTest, NonPositiveTimeRunsAtOnceAndStoresNothing) {
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.0);
    scheduler().Schudle(Bound<&Probe::Hit>(), -1.0);
    // Even a request for 5 repeats runs just once when the time is not positive, and its finish
    // action is not called. With the two calls above that makes 3 hits.
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.0, true, 5, Bound<&Probe::Finish>());
    EXPECT_EQ(probe_->hits.size(), 3u);
    RunFrames(20);
    EXPECT_EQ(probe_->hits.size(), 3u);
    EXPECT_TRUE(probe_->finishes.empty());
    EXPECT_EQ(scheduler().timerCount(), 0u);
}

TEST_F(SchudleMangerTest, ActionRunAtOnceIsNotGuarded) {
    // The action runs inside Schudle itself, so its exception reaches the caller. One thrown by a
    // timer during a pass is logged instead.
    EXPECT_THROW(scheduler().Schudle(Bound<&Probe::Throw>(), 0.0), std::runtime_error);
}

TEST_F(SchudleMangerTest, RepeatingWithoutCountDoesNothing) {
    scheduler().Schudle(Bound<&Probe::Hit>(), 1.0, true, 0);
    // The count is decisive even at time 0: with 5 repeats such a call runs once, with -1 not at
    // all.
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.0, true, -1);
    RunFrames(20);
    EXPECT_TRUE(probe_->hits.empty());
}

TEST_F(SchudleMangerTest, RepeatsThenFinishesInTheFrameOfTheLastRun) {
    // 0.5 seconds are 4 frames, so the runs fall on frames 4, 8 and 12, and the finish action
    // follows in frame 12, at 1.5.
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5, true, 3, Bound<&Probe::Finish>());
    RunFrames(20);
    EXPECT_THAT(probe_->hits, ElementsAre(0.5, 1.0, 1.5));
    EXPECT_THAT(probe_->finishes, ElementsAre(1.5));
}

TEST_F(SchudleMangerTest, OneShotIsDueExactlyAtItsDelayAndNeverFinishes) {
    // 0.25 is the time of frame 2, and the timer runs in that frame, so it is due when the clock
    // equals its time and need not pass it. A finish action belongs to repeating timers and is
    // ignored here.
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25, false, -1, Bound<&Probe::Finish>());
    RunFrames(10);
    EXPECT_THAT(probe_->hits, ElementsAre(0.25));
    EXPECT_TRUE(probe_->finishes.empty());
}

TEST_F(SchudleMangerTest, TimerOfADestroyedOwnerNeverRuns) {
    const auto owner = plat::World::Instance().CreateNode("screen");
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5, owner);
    RunFrames(2);
    // Destroyed at 0.25, two frames before the timer would be due.
    plat::World::Instance().DestroyImmediate(owner);
    RunFrames(10);
    EXPECT_TRUE(probe_->hits.empty());
    EXPECT_EQ(scheduler().timerCount(), 0u);
}

TEST_F(SchudleMangerTest, TimerOfAnOwnerGoneBeforeTheCallIsDropped) {
    const auto destroyed = plat::World::Instance().CreateNode("closed screen");
    plat::World::Instance().DestroyImmediate(destroyed);
    struct Case {
        const char* name;
        plat::Ref<plat::Object> owner;
        double time;
    };
    // Passing an empty owner differs from passing none: the caller named an owner that is already
    // gone, so the action is dropped. That holds at time 0 too, where a call without an owner
    // would run at once.
    for (const auto& [name, owner, time] :
         {Case{"empty owner", {}, 0.25}, Case{"empty owner, at once", {}, 0.0},
          Case{"destroyed owner", destroyed, 0.25}, Case{"destroyed owner, at once", destroyed, 0.0}}) {
        probe_->hits.clear();
        scheduler().Schudle(Bound<&Probe::Hit>(), time, owner);
        EXPECT_EQ(scheduler().timerCount(), 0u) << name;
        RunFrames(4);
        EXPECT_TRUE(probe_->hits.empty()) << name;
    }
}

TEST_F(SchudleMangerTest, PassesResumeWhenTheManagerObjectIsActivatedAgain) {
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5);
    scheduler().LoopSchudle(BoundCondition<&Probe::PollForever>(), 0.25);
    const auto managers = scheduler().node();
    RunFrames(2);
    managers->SetActive(false);
    // Frame 3, at 0.375, passes while the manager is inactive. The timer still runs at 0.5, so the
    // break does not push it back.
    RunFrames(1);
    managers->SetActive(true);
    RunFrames(3);
    EXPECT_THAT(probe_->hits, ElementsAre(0.5));
    const int polls = probe_->polls;
    RunFrames(4);
    // Four frames are half a second, which holds two intervals of 0.25. A larger difference would
    // mean that activating again had started a second polling pass beside the first.
    EXPECT_EQ(probe_->polls, polls + 2) << "one poll every interval";
}

TEST_F(SchudleMangerTest, UnSchudleCancelsTheFirstAddedOnly) {
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5);
    scheduler().UnSchudle(Bound<&Probe::Hit>());
    RunFrames(10);
    EXPECT_THAT(probe_->hits, ElementsAre(0.5));
}

TEST_F(SchudleMangerTest, ThrowingTimerIsLoggedAndTheOthersRun) {
    // Added before the other timer with the same time, so Hit runs only if the pass goes on after
    // the exception.
    scheduler().Schudle(Bound<&Probe::Throw>(), 0.25);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25);
    RunFrames(4);
    EXPECT_THAT(probe_->hits, ElementsAre(0.25));
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "timer failed"));
    // The timer that threw is removed like one that ended normally.
    EXPECT_EQ(scheduler().timerCount(), 0u);
}

TEST_F(SchudleMangerTest, TimerAddedDuringThePassIsNotDueInThatPass) {
    // Its time is already over by frame 3, at 0.375. What matters is that the pass of frame 2,
    // which adds it, does not run it as well.
    const Action addLater([this] { scheduler().Schudle(Bound<&Probe::Hit>(), 0.01); });
    scheduler().Schudle(addLater, 0.25);
    RunFrames(2);
    EXPECT_TRUE(probe_->hits.empty());
    RunFrames(1);
    EXPECT_THAT(probe_->hits, ElementsAre(0.375));
}

TEST_F(SchudleMangerTest, CancellingDuringThePassRemovesExactlyTheCancelled) {
    // Order: a waiting timer, the cancelling one, one it cancels, and one that must still run.
    scheduler().Schudle(Bound<&Probe::OtherHit>(), 5.0);
    // Cancels one entry before itself in the order and one after it, so a pass that lost its place
    // would skip Hit or run Finish.
    const Action cancel([this] {
        scheduler().UnSchudle(Bound<&Probe::OtherHit>());
        scheduler().UnSchudle(Bound<&Probe::Finish>());
    });
    scheduler().Schudle(cancel, 0.25);
    scheduler().Schudle(Bound<&Probe::Finish>(), 0.25);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25);
    // 60 frames are 7.5 seconds, past the 5.0 of the waiting timer, so a cancel that failed would
    // show.
    RunFrames(60);
    EXPECT_THAT(probe_->hits, ElementsAre(0.25));
    EXPECT_TRUE(probe_->otherHits.empty());
    EXPECT_TRUE(probe_->finishes.empty());
    EXPECT_EQ(scheduler().timerCount(), 0u);
}

TEST_F(SchudleMangerTest, ConditionPollsFromOneIntervalLaterUntilFalseThenFinishes) {
    scheduler().LoopSchudle(BoundCondition<&Probe::PollTwice>(), 0.5, Bound<&Probe::Finish>());
    // Three frames reach 0.375, short of the first poll at 0.5. The second poll, at 1.0, returns
    // false and calls the finish action in that frame.
    RunFrames(3);
    EXPECT_EQ(probe_->polls, 0);
    RunFrames(20);
    EXPECT_EQ(probe_->polls, 2);
    EXPECT_THAT(probe_->finishes, ElementsAre(1.0));
    EXPECT_EQ(scheduler().conditionCount(), 0u);
}

TEST_F(SchudleMangerTest, ConditionRegisteredTwiceKeepsTheFirst) {
    scheduler().LoopSchudle(BoundCondition<&Probe::PollForever>(), 0.5, Bound<&Probe::Finish>());
    // The second registration changes neither interval nor finish action. At 0.125 the 8 frames
    // would hold 8 polls, not 2.
    scheduler().LoopSchudle(BoundCondition<&Probe::PollForever>(), 0.125, Bound<&Probe::Hit>());
    RunFrames(8);
    EXPECT_EQ(probe_->polls, 2);
    EXPECT_EQ(scheduler().conditionCount(), 1u);
}

TEST_F(SchudleMangerTest, ThrowingConditionEndsLikeFalseWithOneFinish) {
    scheduler().LoopSchudle(BoundCondition<&Probe::PollThrows>(), 0.25, Bound<&Probe::Finish>());
    RunFrames(20);
    // The condition is polled once, at 0.25, and then removed; otherwise 20 frames would show more
    // finishes.
    EXPECT_THAT(probe_->finishes, ElementsAre(0.25));
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "condition failed"));
}

TEST_F(SchudleMangerTest, PausedConditionIsNotPolled) {
    scheduler().LoopSchudle(BoundCondition<&Probe::PollForever>(), 0.25);
    scheduler().StopLoopSchudle(BoundCondition<&Probe::PollForever>());
    RunFrames(8);
    EXPECT_EQ(probe_->polls, 0);
    // The pause covered four intervals. After it a single poll follows within 0.25 seconds, so the
    // polls left out are not made up for.
    scheduler().StartLoopchudle(BoundCondition<&Probe::PollForever>());
    RunFrames(2);
    EXPECT_EQ(probe_->polls, 1);
}

TEST_F(SchudleMangerTest, ClearWithRefenceObjSeparatesOwnedFromUnowned) {
    const auto owner = plat::World::Instance().CreateNode("screen");
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25, owner);
    scheduler().Schudle(Bound<&Probe::OtherHit>(), 0.25);
    // An empty reference selects the timers that were scheduled without an owner and leaves the
    // owned ones alone.
    scheduler().ClearWithRefenceObj({});
    RunFrames(4);
    EXPECT_EQ(probe_->hits.size(), 1u);
    EXPECT_TRUE(probe_->otherHits.empty());
}

TEST_F(SchudleMangerTest, MustExecuteAndNextFrameRunOnRoutines) {
    // Puts the clock at 0.125. The next frame is therefore 0.25, and a delay of 0.25 ends at
    // 0.375.
    RunFrames(1);
    scheduler().MustExecuteSchudle(Bound<&Probe::Hit>(), 0.25);
    scheduler().NextFrame(Bound<&Probe::OtherHit>());
    RunFrames(4);
    EXPECT_THAT(probe_->otherHits, ElementsAre(0.25));
    EXPECT_THAT(probe_->hits, ElementsAre(0.375));
}

TEST_F(SchudleMangerTest, TimersDueInOneFrameRunInTheOrderAddedAndTheRestKeepTheirs) {
    std::vector<std::string> fired;
    const auto recording = [&fired](std::string name) {
        return Action([&fired, name = std::move(name)] { fired.push_back(name); });
    };
    const auto screen = plat::World::Instance().CreateNode("screen");
    // Kept in a variable because UnSchudle needs a copy of this very action; wrapping the same
    // lambda again would not compare equal.
    const Action cancelled = recording("cancelled");
    scheduler().Schudle(recording("later 1"), 1.0);
    scheduler().Schudle(recording("a"), 0.25);
    scheduler().Schudle(recording("owned"), 0.25, screen);
    scheduler().Schudle(cancelled, 0.25);
    scheduler().Schudle(recording("later 2"), 1.0);
    scheduler().Schudle(recording("b"), 0.25);
    scheduler().Schudle(recording("later 3"), 1.0);
    scheduler().Schudle(recording("c"), 0.25);
    // The cancelled timer and the one whose owner is destroyed lie between live ones, so removing
    // them must not disturb the order of the rest.
    scheduler().UnSchudle(cancelled);
    plat::World::Instance().DestroyImmediate(screen);
    RunFrames(2);
    EXPECT_THAT(fired, ElementsAre("a", "b", "c"));
    EXPECT_EQ(scheduler().timerCount(), 3u);
    // Together with the 2 frames above this makes 8, which is 1.0 seconds, the time of the three
    // later timers.
    RunFrames(6);
    EXPECT_THAT(fired, ElementsAre("a", "b", "c", "later 1", "later 2", "later 3"));
}

// A named function, because its address is needed both as a value and as a template argument.
void DoNothing() {}

TEST_F(SchudleMangerTest, UnSchudleFindsEveryFormOfAnEqualAction) {
    const auto lambda = [] {};
    const Action lambdaAction(lambda);
    struct Case {
        const char* name;
        Action scheduled;
        Action cancelled;
        bool cancels;
    };
    // Equality goes by target and method, or by function address. A lambda has neither, so only
    // copies of one wrapped action are equal, and wrapping it twice gives two different actions.
    for (const auto& [name, scheduled, cancelled, cancels] :
         {Case{"member bound again", Bound<&Probe::Hit>(), Bound<&Probe::Hit>(), true},
          Case{"other member of the target", Bound<&Probe::Hit>(), Bound<&Probe::OtherHit>(), false},
          Case{"free function in both forms", Action(&DoNothing), Action::Bind<&DoNothing>(), true},
          Case{"copy of a lambda action", lambdaAction, lambdaAction, true},
          Case{"the lambda wrapped again", Action(lambda), Action(lambda), false}}) {
        scheduler().Schudle(scheduled, 0.25);
        scheduler().UnSchudle(cancelled);
        EXPECT_EQ(scheduler().timerCount(), cancels ? 0u : 1u) << name;
        // The cases that do not cancel leave a timer behind, which would spoil the count of the
        // next case.
        scheduler().ForceClearn();
    }
}

TEST_F(SchudleMangerTest, EqualTimersAreCancelledOldestFirstWhateverEndedTheOthers) {
    const auto first = plat::World::Instance().CreateNode("first screen");
    const auto middle = plat::World::Instance().CreateNode("middle screen");
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25, first);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.625, middle);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.75);
    scheduler().Schudle(Bound<&Probe::Hit>(), 1.0);
    scheduler().ClearWithRefenceObj(middle);
    plat::World::Instance().DestroyImmediate(first);
    // Moves the clock to 0.125, before any of the timers is due, so the drop from five to three
    // comes from the cleared owner and the destroyed one.
    RunFrames(1);
    EXPECT_EQ(scheduler().timerCount(), 3u) << "the first one's owner is gone";

    // The oldest equal timer still alive is the one of 0.5, since the one of 0.25 ended with its
    // owner.
    scheduler().UnSchudle(Bound<&Probe::Hit>());
    RunFrames(5);
    EXPECT_THAT(probe_->hits, ElementsAre(0.75)) << "the timer of 0.5 was cancelled";
    // The timer of 0.75 has run by now and must not be picked again, which leaves the one of 1.0.
    scheduler().UnSchudle(Bound<&Probe::Hit>());
    RunFrames(4);
    EXPECT_THAT(probe_->hits, ElementsAre(0.75)) << "the timer of 1.0 was cancelled";
    EXPECT_EQ(scheduler().timerCount(), 0u);
}

TEST_F(SchudleMangerTest, EqualTimersAreFoundAgainOnceMostTimersHaveEnded) {
    // These six end in the first frame and leave 2 of 8 timers. The search for equal actions must
    // still find the survivors in the order they were added.
    for (int other = 0; other < 6; ++other) {
        scheduler().Schudle(Action([] {}), 0.125);
    }
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.75);
    RunFrames(1);
    EXPECT_EQ(scheduler().timerCount(), 2u);
    scheduler().UnSchudle(Bound<&Probe::Hit>());
    RunFrames(8);
    EXPECT_THAT(probe_->hits, ElementsAre(0.75));
}

TEST_F(SchudleMangerTest, SetRefenceObjOwnsTheFirstLiveEqualTimer) {
    const auto screen = plat::World::Instance().CreateNode("screen");
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.75);
    scheduler().UnSchudle(Bound<&Probe::Hit>());
    // With the timer of 0.25 cancelled, the first live one is that of 0.5. It now belongs to the
    // screen and ends with it, so only 0.75 runs.
    scheduler().SetRefenceObj(Bound<&Probe::Hit>(), screen);
    plat::World::Instance().DestroyImmediate(screen);
    RunFrames(8);
    EXPECT_THAT(probe_->hits, ElementsAre(0.75));
}

TEST_F(SchudleMangerTest, ForceClearnInsideAPassEndsEveryTimerAndLaterOnesRun) {
    scheduler().Schudle(Bound<&Probe::OtherHit>(), 0.125);
    scheduler().Schudle(Action([this] { scheduler().ForceClearn(); }), 0.25);
    // Due in the same pass as the clearing and placed after it, so it must not run even though the
    // pass has already begun.
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5);
    RunFrames(4);
    EXPECT_THAT(probe_->otherHits, ElementsAre(0.125));
    EXPECT_TRUE(probe_->hits.empty());
    EXPECT_EQ(scheduler().timerCount(), 0u);

    // The clock stands at 0.5, so these are due at 0.75 and 1.0. The first is cancelled, which
    // leaves the hit at 1.0.
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.25);
    scheduler().Schudle(Bound<&Probe::Hit>(), 0.5);
    scheduler().UnSchudle(Bound<&Probe::Hit>());
    RunFrames(4);
    EXPECT_THAT(probe_->hits, ElementsAre(1.0));
}

TEST_F(SchudleMangerTest, RemovedConditionCanBeRegisteredAgain) {
    scheduler().LoopSchudle(BoundCondition<&Probe::PollForever>(), 0.25);
    scheduler().RemoveLoopSchudle(BoundCondition<&Probe::PollForever>());
    EXPECT_EQ(scheduler().conditionCount(), 0u);
    scheduler().LoopSchudle(BoundCondition<&Probe::PollForever>(), 0.5);
    // Half a second holds one poll at the new interval of 0.5; the removed registration, with
    // 0.25, would have given two.
    RunFrames(4);
    EXPECT_EQ(probe_->polls, 1);
    EXPECT_EQ(scheduler().conditionCount(), 1u);
}

} // namespace
} // namespace bingo::test
