#pragma once

#include "platform/net/UdpEndpoint.h"

#include <cstdint>
#include <vector>

namespace plat::net {

// One received datagram and where it came from.
struct UdpDatagram {
    UdpEndpoint sender;
    std::vector<std::uint8_t> bytes;
};

} // namespace plat::net
