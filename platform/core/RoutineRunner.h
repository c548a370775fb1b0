#pragma once

#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace plat {

class Component;

struct RoutineState {
    Routine::Handle coroutine;
    std::weak_ptr<Component> host;
    const Component* hostIdentity = nullptr;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
};

// Runs the routines of all components, in the order they were started. A routine stopped while one of its
// own steps runs (it stops itself, destroys or deactivates its host) is discarded when that step suspends.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the first step at once.
    RoutineHandle Start(const std::shared_ptr<Component>& host, Routine routine);
    void Stop(const RoutineHandle& handle, const Component& host);
    void StopAll(const Component& host);
    // The routine phase: one step for every routine whose wait is over.
    void ResumeDue();
    void Clear();

    [[nodiscard]] std::size_t runningCount() const;

private:
    void Step(RoutineState& state, const Component& host);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    int walking_ = 0;
};

} // namespace plat
