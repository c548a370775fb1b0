#pragma once

#include <chrono>

namespace plat::net {

// Limits of one HTTP transfer; a transfer that exceeds one fails with a time-out error.
struct HttpTimeouts {
    static constexpr std::chrono::milliseconds kDefaultConnect{10'000};
    static constexpr std::chrono::milliseconds kDefaultTotal{30'000};

    // Until the connection to the server stands.
    std::chrono::milliseconds connect = kDefaultConnect;
    // The whole transfer, connection included.
    std::chrono::milliseconds total = kDefaultTotal;
};

} // namespace plat::net
