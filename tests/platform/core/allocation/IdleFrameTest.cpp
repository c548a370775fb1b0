#include "AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/Console.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <thread>

#include <gtest/gtest.h>

namespace plat::test {
namespace {

constexpr double kFrame = 0.25;
constexpr int kWarmUpFrames = 3;
constexpr int kIdleFrames = 100;

// Updates every frame and keeps a routine waiting far beyond the frames a test runs.
class IdleComponent : public Component {
protected:
    void Start() override { StartRoutine(WaitLong()); }
    void Update() override { ++updates_; }

private:
    static Routine WaitLong() { co_await WaitSeconds{3600.0}; }

    int updates_ = 0;
};

// A world that does the same nothing every frame: a hook in each phase, an updating component with a
// waiting routine, and the fixture's console hook.
class IdleFrameTest : public HeadlessWorld {
protected:
    IdleFrameTest() {
        for (std::size_t phase = 0; phase < kFramePhaseCount; ++phase) {
            static_cast<void>(world_.hooks().Add(static_cast<FramePhase>(phase), [this] { ++hookRuns_; }));
        }
        world_.CreateNode("idle")->AddComponent<IdleComponent>();
        driver_.RunFrames(kWarmUpFrames, kFrame);
    }

    World& world_ = World::Instance();
    int hookRuns_ = 0;
};

TEST(AllocationCounterTest, CountsTheAllocationsOfItsLifetime) {
    const AllocationCounter counter;
    std::vector<int> grown;
    for (int value = 0; value < 100; ++value) {
        grown.push_back(value);
    }
    EXPECT_EQ(grown.size(), 100U);
    EXPECT_GE(counter.count(), 2U);
}

TEST_F(IdleFrameTest, IdleFramesMakeNoHeapAllocation) {
    const AllocationCounter counter;
    driver_.RunFrames(kIdleFrames, kFrame);
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(hookRuns_, static_cast<int>(kFramePhaseCount) * (kWarmUpFrames + kIdleFrames));
}

TEST_F(IdleFrameTest, AFrameGoesBackToNoAllocationOnceAQueuedWriteIsDelivered) {
    std::thread([] { Console::Log("from a worker"); }).join();
    driver_.RunFrames(1, kFrame);
    ASSERT_TRUE(console_.Contains(LogType::Log, "from a worker"));

    const AllocationCounter counter;
    driver_.RunFrames(kIdleFrames, kFrame);
    EXPECT_EQ(counter.count(), 0U);
}

} // namespace
} // namespace plat::test
