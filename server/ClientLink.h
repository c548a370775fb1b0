#pragma once

#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "platform/net/TcpPeer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::server {

// One client connection: cuts its bytes into messages, sends string messages on it, and remembers the
// account bound to it by a login. Used under the game server's lock.
class ClientLink {
public:
    // A register answered with a data copy: only this connection may then move that guest to that id.
    struct PendingCopy {
        std::string guestId;
        std::string newUniqueId;
    };

    ClientLink(std::uint64_t id, std::weak_ptr<plat::net::TcpPeer> peer);

    [[nodiscard]] std::uint64_t Id() const { return id_; }

    // The messages completed by these bytes; bodies too short to hold an id are dropped.
    [[nodiscard]] std::vector<MessageBody> Receive(std::span<const std::uint8_t> bytes);
    // Frames the text as a string message (gzipped when long). False when it cannot be framed or the
    // connection is gone.
    bool Send(int messageId, std::string_view text);
    // Writes the bytes as they are, framed or not. False when the connection is gone.
    bool SendRaw(std::span<const std::uint8_t> bytes);
    void Close();

    [[nodiscard]] bool IsBound() const { return !gameId_.empty(); }
    [[nodiscard]] const std::string& GameId() const { return gameId_; }
    void Bind(std::string gameId) { gameId_ = std::move(gameId); }
    void Unbind() { gameId_.clear(); }

    std::optional<PendingCopy> pendingCopy;

private:
    std::uint64_t id_;
    std::weak_ptr<plat::net::TcpPeer> peer_;
    FrameAssembler assembler_;
    std::string gameId_;
};

} // namespace bingo::server
