#include "platform/core/PhaseHooks.h"

#include "platform/core/Guard.h"

#include <string>
#include <utility>

namespace plat {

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

HookId PhaseHooks::Add(FramePhase phase, std::function<void()> hook) {
    const auto id = static_cast<HookId>(++lastId_);
    phases_.at(static_cast<std::size_t>(phase))
        .push_back(std::make_shared<Entry>(Entry{id, std::move(hook)}));
    return id;
}

bool PhaseHooks::Remove(HookId id) {
    for (EntryList& entries : phases_) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries.erase(it);
                return true;
            }
        }
    }
    return false;
}

void PhaseHooks::Run(FramePhase phase) {
    const EntryList snapshot = phases_.at(static_cast<std::size_t>(phase));
    if (snapshot.empty()) {
        return;
    }
    const std::string context = "frame hook (" + std::string(ToString(phase)) + ")";
    for (const auto& entry : snapshot) {
        if (!entry->removed) {
            Guard::Run(entry->hook, context);
        }
    }
}

void PhaseHooks::Clear() {
    for (EntryList& entries : phases_) {
        for (const auto& entry : entries) {
            entry->removed = true;
        }
        entries.clear();
    }
}

} // namespace plat
