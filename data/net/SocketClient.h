#pragma once

#include "data/net/DisType.h"
#include "data/net/NetClock.h"
#include "data/net/NetQueueItem.h"
#include "data/net/ServerLink.h"
#include "platform/net/TcpCallbacks.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace bingo {

// The one TCP connection to the game server: connects, frames outgoing message bodies, cuts the received
// stream into messages and reports messages and changes of the connection to its sink, on the connection's
// I/O thread. Every connection gets a new generation and its reports carry it, so that late reports of an
// earlier connection can be told apart. Not thread-safe: the owner serializes every call but generation()
// under one lock, and never calls from inside the sink.
class SocketClient {
public:
    // Receives every report; called on the I/O threads, and on the caller's thread for a connect that
    // fails to start or is closed. False refuses a frame: the connection then ends as a read error.
    using Sink = std::function<bool(NetQueueItem item)>;

    static constexpr std::chrono::milliseconds kSendTimeout{3000};
    static constexpr std::chrono::milliseconds kReceiveTimeout{3000};
    static constexpr std::chrono::seconds kConnectTimeout{10};

    SocketClient(Sink sink, std::shared_ptr<NetClock> clock, ServerLink::Maker makeLink);
    // Ends the connection without reporting.
    ~SocketClient();

    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    // Drops the earlier connection without reporting, then starts connecting to the host name (IPv4 or IPv6)
    // and returns. The outcome comes as Connect or ConnectError.
    void ConnectServer(const std::string& host, int port);
    // Frames the body and queues it whole. False when the body is too long for a frame (logged as an error,
    // nothing is sent) or when not connected (logged as a warning).
    bool WriteMessage(std::span<const std::uint8_t> body);
    // Ends the connection, or the connect under way, and forgets it; the report (Exception, or ConnectError
    // for a connect) is made before this returns.
    void Close();
    // Ends a connect that has been under way for kConnectTimeout, reported as its ConnectError.
    void CheckConnectTimeout();

    [[nodiscard]] bool Connected() const;
    // The generation of the latest connection. Any thread.
    [[nodiscard]] std::uint64_t generation() const { return generation_.load(); }

private:
    struct Connection;

    [[nodiscard]] plat::net::TcpCallbacks CallbacksFor(const std::shared_ptr<Connection>& connection) const;
    void Forget();

    static void OnConnect(const Sink& sink, Connection& connection);
    static void OnConnectFailed(const Sink& sink, Connection& connection, const std::string& reason);
    static void OnReceive(const Sink& sink, Connection& connection, std::span<const std::uint8_t> bytes);
    static void OnDisconnected(const Sink& sink, Connection& connection, DisType dis,
                               const std::string& error);

    Sink sink_;
    std::shared_ptr<NetClock> clock_;
    ServerLink::Maker makeLink_;
    std::atomic<std::uint64_t> generation_{0};
    std::shared_ptr<Connection> connection_;
    // Declared last: destroyed, and its I/O thread joined, first.
    std::unique_ptr<ServerLink> client;
};

} // namespace bingo
