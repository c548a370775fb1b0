#pragma once

#include "platform/net/HttpTimeouts.h"

#include <cstddef>

namespace plat::net {

// What one HTTP transfer may take, fixed when it is sent.
struct HttpLimits {
    // Room for the game's texts and pictures.
    static constexpr std::size_t kDefaultMaxBodyBytes = 8 * 1024 * 1024;

    HttpTimeouts timeouts;
    // The largest response body; a longer one fails the transfer.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

} // namespace plat::net
