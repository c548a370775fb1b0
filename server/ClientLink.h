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
// account bound to it by a login and when it was last heard. Used under the game server's lock, but for Id
// and Close.
class ClientLink {
public:
    // A register answered with a data copy: only this connection may then move that guest to that id.
    struct PendingCopy {
        std::string guestId;
        std::string newUniqueId;
    };

    // Counts as heard at heardMs, the server's time when it opened.
    ClientLink(std::uint64_t id, std::weak_ptr<plat::net::TcpPeer> peer, std::int64_t heardMs);

    [[nodiscard]] std::uint64_t Id() const { return id_; }

    // The messages completed by these bytes, received at nowMs; bodies too short to hold an id are dropped.
    [[nodiscard]] std::vector<MessageBody> Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs);
    [[nodiscard]] std::int64_t LastHeardMs() const { return lastHeardMs_; }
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
    std::int64_t lastHeardMs_;
    std::string gameId_;
};

} // namespace bingo::server
