#pragma once

#include "platform/core/HookId.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace plat {

// The phases of a frame, in the order they run.
enum class FramePhase {
    Input,       // sample input
    Completions, // deliver queued bridge and HTTP completions
    Start,       // start pending components
    Update,      // component updates
    Routines,    // resume due routines
    Tweens,      // tweens and animation clips
    EndOfFrame,  // deferred destroys and scene loads
};

inline constexpr std::size_t kFramePhaseCount = 7;

[[nodiscard]] std::string_view ToString(FramePhase phase);

// Callbacks that modules plug into the phases of the frame. In each phase the world's own work runs first,
// then the hooks in the order they were added, each guarded. A hook added during a phase first runs the
// next time that phase runs; a removed hook never runs again, even later in the same phase. Running hooks
// that return allocates nothing, so an idle frame makes no heap allocation.
class PhaseHooks {
public:
    [[nodiscard]] HookId Add(FramePhase phase, std::function<void()> hook);
    bool Remove(HookId id);
    void Run(FramePhase phase);
    void Clear();

    // The phase whose hooks are running (the innermost one when a hook runs another phase); none between
    // runs.
    [[nodiscard]] std::optional<FramePhase> runningPhase() const noexcept { return runningPhase_; }

private:
    struct Entry {
        HookId id;
        std::function<void()> hook;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;
    class RunScope;

    // Drops the entries marked removed; only between runs, so that a run's indices stay valid.
    void EraseRemoved();

    std::array<EntryList, kFramePhaseCount> phases_;
    std::uint64_t lastId_ = 0;
    int runDepth_ = 0;
    std::optional<FramePhase> runningPhase_;
};

} // namespace plat
