#pragma once

#include "platform/core/LocalDateTime.h"

#include <chrono>
#include <cstdint>

namespace plat {

// The local wall clock, and conversions between system time points and local ticks through the C
// library's local time zone (TZ is honoured). Tests can replace "now" with a fixed or stepping clock.
// Safe from any thread.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    [[nodiscard]] static LocalDateTime Now();
    [[nodiscard]] static std::int64_t NowTicks();

    [[nodiscard]] static std::int64_t ToLocalTicks(TimePoint time);
    // A local reading that the clock skips (a daylight-saving gap) or shows twice is resolved as the C
    // library's mktime resolves it.
    [[nodiscard]] static TimePoint FromLocalTicks(std::int64_t ticks);

    // Now is always ticks.
    static void SetFixedNow(std::int64_t ticks);
    // Now is startTicks at the first reading and advances by stepTicks after every reading.
    static void SetSteppingNow(std::int64_t startTicks, std::int64_t stepTicks);
    // Back to the system clock.
    static void UseSystemNow();
};

} // namespace plat
