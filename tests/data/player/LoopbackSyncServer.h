#pragma once

#include "data/net/FrameAssembler.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpPeer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace bingo::test {

// An in-process game server on loopback that answers heartbeats and records every other message the
// client sends, for tests of what the client uploads. Thread-safe.
class LoopbackSyncServer {
public:
    // Far above any loopback round trip; reached only when the awaited message never comes.
    static constexpr std::chrono::seconds kWaitLimit{30};

    struct Message {
        int id = 0;
        std::string text;
    };

    // Listens on a free port of 127.0.0.1.
    LoopbackSyncServer();

    [[nodiscard]] std::uint16_t Port() const { return port_; }

    // Waits until count messages of the id have come; false when they do not within kWaitLimit.
    [[nodiscard]] bool WaitForMessages(int id, std::size_t count);
    [[nodiscard]] std::vector<Message> MessagesOf(int id) const;

private:
    [[nodiscard]] plat::net::TcpCallbacks OnAccept(const std::shared_ptr<plat::net::TcpPeer>& peer);
    void OnBytes(plat::net::TcpPeer& peer, FrameAssembler& assembler, std::span<const std::uint8_t> bytes);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Message> received_;
    // Declared last: closed and joined before what its callbacks use goes.
    plat::net::TcpListener listener_;
    std::uint16_t port_ = 0;
};

} // namespace bingo::test
