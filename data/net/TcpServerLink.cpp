/*
 * Forwards each ServerLink call to the platform TCP connection and adds no state, locking or error
 * handling of its own.
 */
#include "data/net/TcpServerLink.h"

#include <utility>

namespace bingo {

TcpServerLink::TcpServerLink(plat::net::TcpCallbacks callbacks) : connection_(std::move(callbacks)) {}

// Has the shape SocketClient needs of its link maker: callbacks in, an owned ServerLink out, not
// yet connecting.
std::unique_ptr<ServerLink> TcpServerLink::Make(plat::net::TcpCallbacks callbacks) {
    return std::make_unique<TcpServerLink>(std::move(callbacks));
}

void TcpServerLink::Connect(const std::string& host, std::uint16_t port,
                            const plat::net::TcpOptions& options) {
    connection_.Connect(host, port, options);
}

bool TcpServerLink::Write(std::span<const std::uint8_t> bytes) {
    return connection_.Write(bytes);
}

void TcpServerLink::Close() {
    connection_.Close();
}

bool TcpServerLink::IsConnected() const {
    return connection_.IsConnected();
}

} // namespace bingo
