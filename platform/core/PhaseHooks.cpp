/*
 * Keeps one ordered list of callbacks per frame phase and runs them under the guard. Removal
 * during a run only flags an entry, because the running loop walks its list by index; the lists
 * are swept once the outermost run has ended. Entries are shared so that a hook stays alive while
 * it executes, even when its list reallocates.
 */
#include "platform/core/PhaseHooks.h"

#include "platform/core/Guard.h"

#include <algorithm>
#include <string>
#include <utility>

namespace plat {
namespace {

// The guard's context of each phase's hooks, made once.
const std::string& HookContext(FramePhase phase) {
    static const std::array<std::string, kFramePhaseCount> contexts = [] {
        std::array<std::string, kFramePhaseCount> made;
        for (std::size_t index = 0; index < kFramePhaseCount; ++index) {
            made[index] = "frame hook (" + std::string(ToString(static_cast<FramePhase>(index))) + ")";
        }
        return made;
    }();
    // A value outside the enum's range makes at() throw.
    return contexts.at(static_cast<std::size_t>(phase));
}

} // namespace

std::string_view ToString(FramePhase phase) {
    switch (phase) {
    case FramePhase::Input:
        return "Input";
    case FramePhase::Completions:
        return "Completions";
    case FramePhase::Start:
        return "Start";
    case FramePhase::Update:
        return "Update";
    case FramePhase::Routines:
        return "Routines";
    case FramePhase::Tweens:
        return "Tweens";
    case FramePhase::EndOfFrame:
        return "EndOfFrame";
    }
    return "Unknown";
}

// Marks a run of one phase's hooks; the entries removed meanwhile go when the outermost run ends.
class PhaseHooks::RunScope {
public:
    // Keeps the outer phase for nesting: when an Update hook runs Tweens, runningPhase_ reads
    // Tweens and then Update again.
    RunScope(PhaseHooks& hooks, FramePhase phase)
        : hooks_(hooks), outerPhase_(std::exchange(hooks.runningPhase_, phase)) {
        ++hooks_.runDepth_;
    }
    ~RunScope() {
        hooks_.runningPhase_ = outerPhase_;
        // With two runs nested, the inner end takes the depth from 2 to 1 and sweeps nothing, as
        // the outer loop still relies on its indices.
        if (--hooks_.runDepth_ == 0) {
            hooks_.EraseRemoved();
        }
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    PhaseHooks& hooks_;
    std::optional<FramePhase> outerPhase_;
};

HookId PhaseHooks::Add(FramePhase phase, std::function<void()> hook) {
    // Ids start at 1 and are numbered across all phases, so Remove can find a hook without being
    // told its phase.
    const auto id = static_cast<HookId>(++lastId_);
    phases_.at(static_cast<std::size_t>(phase))
        .push_back(std::make_shared<Entry>(Entry{id, std::move(hook)}));
    return id;
}

bool PhaseHooks::Remove(HookId id) {
    for (EntryList& entries : phases_) {
        const auto found = std::ranges::find_if(
            entries, [id](const auto& entry) { return entry->id == id && !entry->removed; });
        if (found != entries.end()) {
            (*found)->removed = true;
            if (runDepth_ == 0) {
                entries.erase(found);
            }
            return true;
        }
    }
    return false;
}

void PhaseHooks::Run(FramePhase phase) {
    EntryList& entries = phases_.at(static_cast<std::size_t>(phase));
    // Hooks added meanwhile go after this count; removed ones keep their place until the run ends.
    const std::size_t count = entries.size();
    if (count == 0) {
        return;
    }
    const RunScope scope(*this, phase);
    for (std::size_t i = 0; i < count; ++i) {
        // Held here: an Add during the hook may move the list.
        const std::shared_ptr<Entry> entry = entries[i];
        if (!entry->removed) {
            Guard::Run(entry->hook, HookContext(phase));
        }
    }
}

void PhaseHooks::Clear() {
    for (EntryList& entries : phases_) {
        for (const auto& entry : entries) {
            // Flags first instead of emptying the lists, so that a run in progress skips its
            // remaining hooks and keeps valid indices.
            entry->removed = true;
        }
    }
    if (runDepth_ == 0) {
        EraseRemoved();
    }
}

void PhaseHooks::EraseRemoved() {
    for (EntryList& entries : phases_) {
        std::erase_if(entries, [](const auto& entry) { return entry->removed; });
    }
}

} // namespace plat
