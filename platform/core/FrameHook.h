#pragma once

#include "platform/core/HookId.h"
#include "platform/core/PhaseHooks.h"

#include <functional>
#include <memory>

namespace plat {

// A frame-phase hook that a platform module keeps for the life of the process. World::Reset drops every
// hook, so the module calls Ensure() before it relies on the hook: the hook is added when it is not
// registered, and the answer tells the module that the world was reset since, so that it can forget what
// belonged to the old world. Main thread only.
class FrameHook {
public:
    FrameHook(FramePhase phase, std::function<void()> callback);
    ~FrameHook();
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // True when the hook was (re)added by this call.
    bool Ensure();
    [[nodiscard]] bool IsRegistered() const { return !alive_.expired(); }

private:
    FramePhase phase_;
    std::function<void()> callback_;
    HookId id_ = HookId::None;
    // Expires when the world drops the registered hook (which owns the token).
    std::weak_ptr<const void> alive_;
};

} // namespace plat
