#pragma once

#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace bingo {

// One TCP connection to the game server as the transport uses it; it reports through the TcpCallbacks it
// was made with, under their rules. Every member may be called from any thread but those callbacks.
class ServerLink {
public:
    // Makes a link that reports to the callbacks.
    using Maker = std::function<std::unique_ptr<ServerLink>(plat::net::TcpCallbacks callbacks)>;

    virtual ~ServerLink() = default;

    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    // Starts connecting and returns at once.
    virtual void Connect(const std::string& host, std::uint16_t port,
                         const plat::net::TcpOptions& options) = 0;
    // Queues the bytes whole; false when not connected.
    [[nodiscard]] virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Ends the connection or the connect under way; its report is made before this returns.
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsConnected() const = 0;

protected:
    ServerLink() = default;
};

} // namespace bingo
