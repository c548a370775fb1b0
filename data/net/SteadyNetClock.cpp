#include "data/net/SteadyNetClock.h"

#include <condition_variable>
#include <mutex>

namespace bingo {

std::shared_ptr<NetClock> SteadyNetClock::Shared() {
    static const std::shared_ptr<NetClock> clock = std::make_shared<SteadyNetClock>();
    return clock;
}

NetClock::TimePoint SteadyNetClock::Now() const {
    return std::chrono::steady_clock::now();
}

bool SteadyNetClock::SleepUntil(TimePoint deadline, std::stop_token stop) {
    // Nothing but a stop request notifies: the wait ends at the deadline or at the stop.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_until(lock, stop, deadline, [] { return false; });
    return !stop.stop_requested();
}

} // namespace bingo
