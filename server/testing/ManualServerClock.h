#pragma once

#include "server/ServerClock.h"

#include <atomic>
#include <cstdint>

namespace bingo::server {

// A clock that moves only when told to. Thread-safe.
class ManualServerClock final : public ServerClock {
public:
    [[nodiscard]] std::int64_t NowMs() const override { return nowMs_.load(); }
    void Advance(std::int64_t ms) { nowMs_ += ms; }

private:
    std::atomic<std::int64_t> nowMs_{0};
};

} // namespace bingo::server
