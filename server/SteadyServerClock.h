#pragma once

#include "server/ServerClock.h"

#include <chrono>
#include <cstdint>

namespace bingo::server {

// Real time, from the clock's creation.
class SteadyServerClock final : public ServerClock {
public:
    [[nodiscard]] std::int64_t NowMs() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace bingo::server
