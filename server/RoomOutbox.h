#pragma once

#include <string>
#include <string_view>

namespace bingo::server {

// Where a room's pushes go: to the connection bound to the player's account, if there is one.
class RoomOutbox {
public:
    virtual ~RoomOutbox() = default;
    virtual void SendToPlayer(std::string_view gameId, int messageId, const std::string& text) = 0;

protected:
    RoomOutbox() = default;
    RoomOutbox(const RoomOutbox&) = default;
    RoomOutbox& operator=(const RoomOutbox&) = default;
};

} // namespace bingo::server
