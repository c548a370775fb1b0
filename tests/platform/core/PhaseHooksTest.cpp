/*
 * Checks what happens when a hook queries, runs, removes or clears hooks while a frame phase is
 * running. The tests add lambdas to world.hooks(), drive frames with RunFrames and compare what
 * the lambdas recorded. The expected results rest on the order within a frame: Start before Update
 * before Tweens.
 */
#include "platform/core/PhaseHooks.h"

#include "WorldFixture.h"

#include <optional>

namespace plat::test {
namespace {

using PhaseHooksTest = WorldFixture;

TEST_F(PhaseHooksTest, TheRunningPhaseIsKnownToItsHooksAndNoneBetweenRuns) {
    std::vector<std::optional<FramePhase>> seen;
    auto& hooks = world.hooks();
    static_cast<void>(hooks.Add(FramePhase::Update, [&] {
        seen.push_back(hooks.runningPhase());
        hooks.Run(FramePhase::Tweens);
        seen.push_back(hooks.runningPhase());
    }));
    static_cast<void>(hooks.Add(FramePhase::Tweens, [&] { seen.push_back(hooks.runningPhase()); }));

    RunFrames(1);

    // The first Tweens is the nested Run, after which Update must be restored; the second is the
    // frame's own Tweens phase.
    EXPECT_EQ(seen, (std::vector<std::optional<FramePhase>>{FramePhase::Update, FramePhase::Tweens,
                                                            FramePhase::Update, FramePhase::Tweens}));
    EXPECT_EQ(hooks.runningPhase(), std::nullopt);
}

TEST_F(PhaseHooksTest, AHookRemovedDuringARunIsRemovedOnce) {
    auto& hooks = world.hooks();
    int removedRuns = 0;
    std::vector<bool> answers;
    const HookId removed = hooks.Add(FramePhase::Update, [&] { ++removedRuns; });
    static_cast<void>(hooks.Add(FramePhase::Start, [&] {
        answers.push_back(hooks.Remove(removed));
        answers.push_back(hooks.Remove(removed));
    }));

    RunFrames(2);

    EXPECT_EQ(removedRuns, 0);
    // Two frames give two answers each, and only the very first Remove finds the hook.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));
}

TEST_F(PhaseHooksTest, ClearDuringARunStopsTheRestAndKeepsHooksAddedAfterIt) {
    auto& hooks = world.hooks();
    std::vector<std::string> runs;
    static_cast<void>(hooks.Add(FramePhase::Update, [&] {
        runs.emplace_back("clearing");
        // The lambda goes on using its captures after Clear, so its closure must outlive its own
        // removal.
        hooks.Clear();
        static_cast<void>(hooks.Add(FramePhase::Update, [&] { runs.emplace_back("added"); }));
    }));
    static_cast<void>(hooks.Add(FramePhase::Update, [&] { runs.emplace_back("cleared"); }));
    static_cast<void>(hooks.Add(FramePhase::EndOfFrame, [&] { runs.emplace_back("other phase"); }));

    RunFrames(2);

    // A single "added" in two frames means the new hook first runs in frame 2, when the cleared
    // ones are gone.
    EXPECT_EQ(runs, (std::vector<std::string>{"clearing", "added"}));
}

} // namespace
} // namespace plat::test
