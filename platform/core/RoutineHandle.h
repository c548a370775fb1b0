#pragma once

#include <memory>

namespace plat {

struct RoutineState;

// Names a started routine, for StopRoutine. Empty when the routine could not start.
class RoutineHandle {
public:
    RoutineHandle() = default;

    [[nodiscard]] bool IsRunning() const;

private:
    friend class RoutineRunner;

    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    std::weak_ptr<RoutineState> state_;
};

} // namespace plat
