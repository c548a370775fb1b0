#pragma once

#include "platform/net/IoThread.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpOptions.h"
#include "platform/net/TcpStream.h"

#include <asio/error_code.hpp>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::net {

// A bound, listening socket accepting on an I/O thread of its own, with the connections it opened.
class TcpAcceptLoop {
public:
    // Binds and listens at once; throws std::system_error on failure.
    TcpAcceptLoop(TcpListener::AcceptHandler onAccept, const std::string& address, std::uint16_t port,
                  TcpOptions options);
    // Closes and joins; never from the loop's own I/O thread.
    ~TcpAcceptLoop();

    TcpAcceptLoop(const TcpAcceptLoop&) = delete;
    TcpAcceptLoop& operator=(const TcpAcceptLoop&) = delete;

    void Start();
    // Asks to stop accepting and to close every connection, muted first when asked; returns at once.
    void Close(bool mute);
    void Join();
    [[nodiscard]] std::uint16_t Port() const { return port_; }
    [[nodiscard]] bool IsIoThread() const;

private:
    void AcceptNext();
    void OnAccepted(const asio::error_code& error, asio::ip::tcp::socket socket);
    // Drops the peers that have ended, then starts the new one with the callbacks of the accept handler.
    void OpenPeer(asio::ip::tcp::socket socket);
    void Shutdown(bool mute);

    TcpListener::AcceptHandler onAccept_;
    TcpOptions options_;
    // Declared before the acceptor made on its context, and joined before it goes.
    IoThread io_;
    asio::ip::tcp::acceptor acceptor_;
    std::uint16_t port_ = 0;
    std::vector<std::shared_ptr<TcpStream>> peers_; // I/O thread only while it runs
};

} // namespace plat::net
