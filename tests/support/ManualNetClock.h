#pragma once

#include "data/net/NetClock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stop_token>

namespace bingo::test {

// A NetClock that stands still until the test advances it; sleepers wake once it reaches their deadline.
class ManualNetClock final : public NetClock {
public:
    // Far above any scheduling delay; reached only when the awaited sleeper never comes.
    static constexpr std::chrono::seconds kWaitLimit{30};

    [[nodiscard]] TimePoint Now() const override;
    [[nodiscard]] bool SleepUntil(TimePoint deadline, std::stop_token stop) override;

    void Advance(std::chrono::milliseconds by);
    // Waits until a thread sleeps toward a deadline still ahead, so that an Advance reaches it.
    [[nodiscard]] bool WaitForSleeper();
    // Whether a thread sleeps toward a deadline still ahead.
    [[nodiscard]] bool HasSleeperAhead() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    TimePoint now_{std::chrono::hours(1)};
    std::multiset<TimePoint> deadlines_; // one per sleeping thread
};

} // namespace bingo::test
