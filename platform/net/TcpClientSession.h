#pragma once

#include "platform/net/IoThread.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpEvents.h"
#include "platform/net/TcpOptions.h"
#include "platform/net/TcpStream.h"

#include <asio/error_code.hpp>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace plat::net {

// One connect attempt (resolve, then try each address in turn) and the connection it opens, on an I/O thread
// of its own. Used once: a new attempt is a new session.
class TcpClientSession {
public:
    TcpClientSession(TcpCallbacks callbacks, TcpOptions options);
    // Closes and joins; never from the session's own I/O thread.
    ~TcpClientSession();

    TcpClientSession(const TcpClientSession&) = delete;
    TcpClientSession& operator=(const TcpClientSession&) = delete;

    void Start(const std::string& host, std::uint16_t port);
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes);
    // Asks for the close and returns at once: a pending connect then fails, a pending read reports an error.
    void Close();
    void Mute();
    void Join();
    [[nodiscard]] bool IsConnected() const;
    [[nodiscard]] bool IsIoThread() const;

private:
    void OnResolved(const asio::error_code& error, const asio::ip::tcp::resolver::results_type& endpoints);
    void OnConnected(const asio::error_code& error);
    // False when a close was asked for first: the stream is then dropped unstarted.
    [[nodiscard]] bool Publish(const std::shared_ptr<TcpStream>& stream);
    void Fail(const std::string& reason);
    [[nodiscard]] bool CloseRequested() const;

    std::shared_ptr<TcpEvents> events_;
    TcpOptions options_;
    // Declared before the resolver and the socket made on its context, and joined before they go.
    IoThread io_;
    asio::ip::tcp::resolver resolver_;
    asio::ip::tcp::socket socket_;
    mutable std::mutex mutex_;
    bool closeRequested_ = false;       // guarded by mutex_
    std::shared_ptr<TcpStream> stream_; // guarded by mutex_
};

} // namespace plat::net
