#pragma once

#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpOptions.h"
#include "platform/net/TcpPeer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace plat::net {

class TcpAcceptLoop;

// A TCP server socket that accepts on an I/O thread of its own. Each accepted connection is handed to the
// accept handler, which returns the callbacks of that connection; they report as a TcpConnection's do
// (onConnected at once, never onConnectFailed), on the listener's I/O thread. Callbacks that need their peer
// should hold it weakly: a strong hold is released only after the connection's final report.
class TcpListener {
public:
    using AcceptHandler = std::function<TcpCallbacks(const std::shared_ptr<TcpPeer>& peer)>;

    explicit TcpListener(AcceptHandler onAccept);
    // Closes every connection without reporting and joins: no callback runs once it returns.
    // Never destroy a listener from inside its callbacks.
    ~TcpListener();

    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds to the numeric address and port (0: any free port) and starts accepting; returns the bound port.
    // Throws std::system_error when the address cannot be bound, std::logic_error when already listening.
    std::uint16_t Listen(const std::string& address, std::uint16_t port, const TcpOptions& options = {});
    // The bound port; 0 when not listening.
    [[nodiscard]] std::uint16_t Port() const;
    // Stops accepting and closes every open connection (each reports onReadError with kClosedLocallyReason),
    // then joins. Peers kept by the caller stay valid and closed. From inside the callbacks it only asks for
    // it.
    void Close();

private:
    AcceptHandler onAccept_;
    mutable std::mutex mutex_;
    std::unique_ptr<TcpAcceptLoop> loop_; // guarded by mutex_
};

} // namespace plat::net
