#pragma once

#include "data/net/NetClock.h"

#include <memory>

namespace bingo {

// NetClock on the system's steady clock.
class SteadyNetClock final : public NetClock {
public:
    [[nodiscard]] static std::shared_ptr<NetClock> Shared();

    [[nodiscard]] TimePoint Now() const override;
    [[nodiscard]] bool SleepUntil(TimePoint deadline, std::stop_token stop) override;
};

} // namespace bingo
