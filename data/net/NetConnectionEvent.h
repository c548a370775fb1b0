#pragma once

#include "data/net/NetWorkProtocal.h"

#include <cstdint>

namespace bingo {

// A change of the connection, tagged with the connection it belongs to so that reports of an earlier
// connection can be told from those of the current one.
struct NetConnectionEvent {
    NetWorkProtocal event = NetWorkProtocal::Connect;
    std::uint64_t connection = 0;
};

} // namespace bingo
