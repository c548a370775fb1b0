#pragma once

#include <chrono>
#include <cstddef>

namespace plat::net {

// Socket settings applied to a connection once it is established.
struct TcpOptions {
    // Sends small writes at once instead of coalescing them.
    bool noDelay = false;
    // Time-outs of blocking sends and receives on the socket; zero leaves the system's default (none).
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    // The most bytes written and not yet taken by the socket; a write past it closes the connection (reported
    // through onReadError with kWriteLimitReason). Zero: no limit.
    std::size_t maxQueuedWriteBytes = 0;
};

} // namespace plat::net
