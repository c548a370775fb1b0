#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat::net {

// What a finished transfer brought back.
struct HttpResult {
    // The transfer ran to its end (whatever the status) with a body within the limit.
    bool transported = false;
    // The HTTP status; 0 for file addresses and when no response came.
    long responseCode = 0;
    // The transport's error text; empty when transported.
    std::string error;
    std::vector<std::uint8_t> body;
};

} // namespace plat::net
