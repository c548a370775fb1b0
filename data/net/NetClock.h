#pragma once

#include <chrono>
#include <stop_token>

namespace bingo {

// The monotonic clock of the game-server client's time-outs and heartbeat; tests drive one by hand.
// Safe from any thread.
class NetClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~NetClock() = default;

    [[nodiscard]] virtual TimePoint Now() const = 0;
    // Blocks until the clock reaches the deadline; false when a stop was requested first.
    [[nodiscard]] virtual bool SleepUntil(TimePoint deadline, std::stop_token stop) = 0;

protected:
    NetClock() = default;
    NetClock(const NetClock&) = default;
    NetClock& operator=(const NetClock&) = default;
};

} // namespace bingo
