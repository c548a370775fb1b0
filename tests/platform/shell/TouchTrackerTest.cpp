/*
 * Feeds TouchTracker finger events by hand and checks the touches it lists, with BeginFrame
 * marking where one frame ends and the next starts. Both helpers read the touches in list order,
 * so the expectations also fix that order.
 */
#include "platform/shell/TouchTracker.h"

#include <vector>

#include <gtest/gtest.h>

namespace plat::test {
namespace {

using ui::TouchPhase;

std::vector<TouchPhase> Phases(const TouchTracker& tracker) {
    std::vector<TouchPhase> phases;
    for (const ui::Touch& touch : tracker.touches()) {
        phases.push_back(touch.phase);
    }
    return phases;
}

std::vector<int> Ids(const TouchTracker& tracker) {
    std::vector<int> ids;
    for (const ui::Touch& touch : tracker.touches()) {
        ids.push_back(touch.fingerId);
    }
    return ids;
}

TEST(TouchTrackerTest, PhasesFollowTheFrames) {
    TouchTracker tracker;
    tracker.Down(5, {1.0F, 1.0F});
    tracker.Move(5, {2.0F, 1.0F});
    EXPECT_EQ(Phases(tracker), std::vector{TouchPhase::Began}) << "a move in the frame it touched";
    EXPECT_EQ(tracker.touches()[0].position.x, 2.0F);

    tracker.BeginFrame();
    EXPECT_EQ(Phases(tracker), std::vector{TouchPhase::Stationary});
    tracker.Move(5, {3.0F, 1.0F});
    EXPECT_EQ(Phases(tracker), std::vector{TouchPhase::Moved});

    tracker.BeginFrame();
    tracker.Move(8, {0.0F, 0.0F});
    tracker.Up(5, {4.0F, 1.0F});
    EXPECT_EQ(Phases(tracker), std::vector{TouchPhase::Ended}) << "an unknown finger's move is ignored";
    // An ended touch stays listed for the rest of its frame and leaves at the next BeginFrame.
    tracker.BeginFrame();
    EXPECT_TRUE(tracker.touches().empty());
}

TEST(TouchTrackerTest, AFingerTakesTheLowestFreeIdAndKeepsIt) {
    TouchTracker tracker;
    tracker.Down(900, {});
    tracker.Down(901, {});
    tracker.Down(902, {});
    tracker.BeginFrame();
    tracker.Up(900, {});
    tracker.BeginFrame();
    tracker.Down(903, {});
    // Finger 900 held id 0 until the last BeginFrame dropped it, so 903 takes 0 yet goes to the
    // end of the list.
    EXPECT_EQ(Ids(tracker), (std::vector{1, 2, 0}));

    tracker.Up(901, {});
    // Id 1 still belongs to the ended touch, so the same finger gets 3 and is listed twice in this
    // frame.
    tracker.Down(901, {});
    EXPECT_EQ(Ids(tracker), (std::vector{1, 2, 0, 3})) << "a lifted id is free only the frame after";
}

} // namespace
} // namespace plat::test
