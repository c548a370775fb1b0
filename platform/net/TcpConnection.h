#pragma once

#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpOptions.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace plat::net {

class TcpClientSession;

// A TCP client connection. Connect resolves the host name to IPv4 and IPv6 addresses and tries them in turn;
// the connection then reads on an I/O thread of its own, which makes every report of the callbacks.
// Write, Close and IsConnected may be called from any thread, also from inside the callbacks.
class TcpConnection {
public:
    explicit TcpConnection(TcpCallbacks callbacks);
    // Closes without reporting and joins the I/O thread: no callback runs once it returns.
    // Never destroy a connection from inside its own callbacks.
    ~TcpConnection();

    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Closes the current connection first, as Close does, then starts connecting and returns at once.
    // Throws std::logic_error when called from inside the callbacks.
    void Connect(const std::string& host, std::uint16_t port, const TcpOptions& options = {});
    // Queues a copy of the bytes; each write goes out whole, in call order. False when not connected.
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes);
    // Ends the connection or the connect under way, reported as onReadError or onConnectFailed with
    // kClosedLocallyReason, and joins the I/O thread, so the report is made before it returns. Does nothing
    // when there is nothing to close. From inside the callbacks it only asks for the close; the report
    // follows once the callback returns.
    void Close();
    [[nodiscard]] bool IsConnected() const;

private:
    TcpCallbacks callbacks_;
    mutable std::mutex mutex_;
    std::unique_ptr<TcpClientSession> session_; // guarded by mutex_
};

} // namespace plat::net
