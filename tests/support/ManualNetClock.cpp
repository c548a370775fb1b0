/*
 * Time moves only through Advance: each sleeper registers its deadline, and one condition variable
 * wakes the sleepers on an advance and WaitForSleeper on a new registration.
 */
#include "tests/support/ManualNetClock.h"

namespace bingo::test {

NetClock::TimePoint ManualNetClock::Now() const {
    const std::lock_guard lock(mutex_);
    return now_;
}

bool ManualNetClock::SleepUntil(TimePoint deadline, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const auto sleeping = deadlines_.insert(deadline);
    changed_.notify_all();
    changed_.wait(lock, stop, [&] { return now_ >= deadline; });
    deadlines_.erase(sleeping);
    changed_.notify_all();
    // A stop outranks the deadline: when both have come, the result is still false, so true means
    // the sleep ran out with no stop requested.
    return !stop.stop_requested();
}

void ManualNetClock::Advance(std::chrono::milliseconds by) {
    const std::lock_guard lock(mutex_);
    now_ += by;
    changed_.notify_all();
}

bool ManualNetClock::WaitForSleeper() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit,
                             [&] { return !deadlines_.empty() && *deadlines_.rbegin() > now_; });
}

bool ManualNetClock::HasSleeperAhead() const {
    const std::lock_guard lock(mutex_);
    return !deadlines_.empty() && *deadlines_.rbegin() > now_;
}

} // namespace bingo::test
