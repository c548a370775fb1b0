/*
 * Decides when a routine's wait is over, and gives a coroutine frame a single owner that destroys
 * it unless it is released.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

#include <utility>

namespace plat {

// The wait counts from its construction, which the awaiters do at the moment of suspending.
RoutineWait::RoutineWait(double seconds, std::function<bool()> predicate)
    : sinceFrame_(Time::frameCount())
    , sinceTime_(Time::time())
    , seconds_(seconds)
    , predicate_(std::move(predicate)) {}

RoutineWait RoutineWait::NextFrame() {
    return RoutineWait(0.0, {});
}

RoutineWait RoutineWait::Seconds(double seconds) {
    return RoutineWait(seconds, {});
}

RoutineWait RoutineWait::Until(std::function<bool()> predicate) {
    return RoutineWait(0.0, std::move(predicate));
}

bool RoutineWait::IsReady() const {
    if (Time::frameCount() <= sinceFrame_) {
        return false;
    }
    if (Time::time() - sinceTime_ < seconds_) {
        return false;
    }
    // The predicate is called last, only once the frame and time checks have passed.
    return !predicate_ || predicate_();
}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this check a self-move would destroy the coroutine and keep a dangling handle to it.
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Release() noexcept {
    return std::exchange(handle_, {});
}

} // namespace plat
