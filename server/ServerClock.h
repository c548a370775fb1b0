#pragma once

#include <cstdint>

namespace bingo::server {

// The server's time in milliseconds from an arbitrary start; injected so that tests step it by hand.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    [[nodiscard]] virtual std::int64_t NowMs() const = 0;

protected:
    ServerClock() = default;
    ServerClock(const ServerClock&) = default;
    ServerClock& operator=(const ServerClock&) = default;
};

} // namespace bingo::server
