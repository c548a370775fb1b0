#pragma once

#include "data/net/NetConnectionEvent.h"
#include "data/net/NetServerFrame.h"

#include <variant>

namespace bingo {

// One entry of the game-server client's receive queue: a server message, or a change of the connection kept
// apart from the messages, whatever their ids.
using NetQueueItem = std::variant<NetServerFrame, NetConnectionEvent>;

} // namespace bingo
