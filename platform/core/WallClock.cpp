/*
 * Turns system time points into local ticks and back, and lets the current time be replaced for
 * the whole process. A reading of now first looks at the shared override under its mutex, and
 * converts the system clock when no override is active. Both conversions go through a calendar
 * reading in whole seconds and carry the part below a second separately, because std::tm has no
 * field for it.
 */
#include "platform/core/WallClock.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <ratio>
#include <stdexcept>

namespace plat {
namespace {

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, LocalDateTime::kTicksPerSecond>>;

// std::tm counts years from here: 2024 is stored as 124.
constexpr int kTmBaseYear = 1900;
// std::tm allows second 60 for a leap second; ToLocalTicks caps it at this value.
constexpr int kLastSecondOfMinute = 59;

// The mutex guards the other three fields; next is the value that the coming reading returns.
struct NowOverride {
    std::mutex mutex;
    bool active = false;
    std::int64_t next = 0;
    std::int64_t step = 0;
};

NowOverride& Override() {
    static NowOverride state;
    return state;
}

} // namespace

std::int64_t WallClock::NowTicks() {
    NowOverride& state = Override();
    {
        const std::lock_guard lock(state.mutex);
        if (state.active) {
            // The value is taken before the step is added: start 100 with step 10 reads 100, 110,
            // 120.
            const std::int64_t now = state.next;
            state.next += state.step;
            return now;
        }
    }
    return ToLocalTicks(std::chrono::system_clock::now());
}

LocalDateTime WallClock::Now() {
    return LocalDateTime::FromTicks(NowTicks());
}

std::int64_t WallClock::ToLocalTicks(TimePoint time) {
    const auto sinceEpoch = time.time_since_epoch();
    // Floor and not a truncating cast, so that times before the epoch keep a fraction that is not
    // negative: -0.25 s becomes second -1 plus 0.75 s.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    // localtime_r is not required to read TZ itself, so the zone is refreshed first.
    tzset();
    if (localtime_r(&seconds, &local) == nullptr) {
        throw std::out_of_range("WallClock: the time cannot be shown in the local time zone");
    }
    const LocalDateTime reading{local.tm_year + kTmBaseYear,
                                local.tm_mon + 1,
                                local.tm_mday,
                                local.tm_hour,
                                local.tm_min,
                                std::min(local.tm_sec, kLastSecondOfMinute),
                                0};
    return reading.ToTicks() + std::chrono::duration_cast<TickDuration>(sinceEpoch - wholeSeconds).count();
}

WallClock::TimePoint WallClock::FromLocalTicks(std::int64_t ticks) {
    const LocalDateTime reading = LocalDateTime::FromTicks(ticks);
    std::tm local{};
    local.tm_year = reading.year - kTmBaseYear;
    local.tm_mon = reading.month - 1;
    local.tm_mday = reading.day;
    local.tm_hour = reading.hour;
    local.tm_min = reading.minute;
    local.tm_sec = reading.second;
    // A negative value makes mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    tzset();
    const std::time_t seconds = std::mktime(&local);
    const TickDuration belowSecond(ticks % LocalDateTime::kTicksPerSecond);
    return std::chrono::system_clock::from_time_t(seconds) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(belowSecond);
}

void WallClock::SetFixedNow(std::int64_t ticks) {
    SetSteppingNow(ticks, 0);
}

void WallClock::SetSteppingNow(std::int64_t startTicks, std::int64_t stepTicks) {
    NowOverride& state = Override();
    const std::lock_guard lock(state.mutex);
    state.active = true;
    state.next = startTicks;
    state.step = stepTicks;
}

void WallClock::UseSystemNow() {
    NowOverride& state = Override();
    const std::lock_guard lock(state.mutex);
    // next and step keep their old values, which no reading uses until a setter overwrites them.
    state.active = false;
}

} // namespace plat
