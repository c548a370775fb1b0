/*
 * Puts the platform's TCP connection behind the ServerLink interface, so that SocketClient depends
 * on the interface alone.
 */
#pragma once

#include "data/net/ServerLink.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpConnection.h"
#include "platform/net/TcpOptions.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace bingo {

// The ServerLink of play: a platform TCP connection.
class TcpServerLink final : public ServerLink {
public:
    explicit TcpServerLink(plat::net::TcpCallbacks callbacks);

    // The caller owns the link; destroying it destroys the connection held inside.
    [[nodiscard]] static std::unique_ptr<ServerLink> Make(plat::net::TcpCallbacks callbacks);

    void Connect(const std::string& host, std::uint16_t port, const plat::net::TcpOptions& options) override;
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes) override;
    void Close() override;
    [[nodiscard]] bool IsConnected() const override;

private:
    // Takes the callbacks at construction, so they are in place before Connect can cause any
    // report.
    plat::net::TcpConnection connection_;
};

} // namespace bingo
