#pragma once

#include "NetEventLog.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpPeer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace plat::net::test {

// A listener that writes every byte it receives back to its sender and records what its connections report.
class EchoServer {
public:
    EchoServer();

    // Throws std::system_error when the address cannot be bound.
    std::uint16_t Listen(const std::string& address = "127.0.0.1");

    [[nodiscard]] NetEventLog& Log() { return log_; }
    [[nodiscard]] TcpListener& Listener() { return listener_; }
    // The most recently accepted connection, or null.
    [[nodiscard]] std::shared_ptr<TcpPeer> LastPeer() const;

private:
    NetEventLog log_;
    mutable std::mutex mutex_;
    std::weak_ptr<TcpPeer> lastPeer_;
    // Declared last: it is closed and joined before what its callbacks use goes.
    TcpListener listener_;
};

} // namespace plat::net::test
