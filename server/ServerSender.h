#pragma once

#include "server/ClientLink.h"
#include "server/RoomOutbox.h"

#include <string>

namespace bingo::server {

// How the message services answer: a reply on the requesting connection (subject to the reply script), or a
// push to an account's connection.
class ServerSender : public RoomOutbox {
public:
    virtual void Reply(ClientLink& link, int messageId, const std::string& text) = 0;

protected:
    ServerSender() = default;
};

} // namespace bingo::server
