/*
 * Asks the weakly held state, so a discarded routine simply reads as not running.
 */
#include "platform/core/RoutineHandle.h"

#include "platform/core/RoutineRunner.h"

namespace plat {

bool RoutineHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && !state->finished && !state->stopRequested;
}

} // namespace plat
