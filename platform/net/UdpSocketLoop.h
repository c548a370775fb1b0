#pragma once

#include "platform/net/IoThread.h"
#include "platform/net/UdpDatagram.h"
#include "platform/net/UdpEndpoint.h"

#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/ip/udp.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>

namespace plat::net {

// The working of UdpSocket: the socket lives on its I/O thread, which reads one datagram into the slot
// and reads the next once the slot has been taken. Sends run on the I/O thread too, so that the socket is
// used by one thread only. Every member is thread-safe.
class UdpSocketLoop {
public:
    UdpSocketLoop();
    // Closes and joins.
    ~UdpSocketLoop();

    UdpSocketLoop(const UdpSocketLoop&) = delete;
    UdpSocketLoop& operator=(const UdpSocketLoop&) = delete;

    std::uint16_t Bind(std::uint16_t port);
    [[nodiscard]] std::uint16_t LocalPort() const;
    bool SendTo(const UdpEndpoint& to, std::span<const std::uint8_t> bytes);
    [[nodiscard]] std::optional<UdpDatagram> Receive(std::chrono::milliseconds timeout);
    void Close();
    [[nodiscard]] bool closed() const;

private:
    // I/O thread.
    void ReceiveNext();
    void OnReceived(const asio::error_code& error, std::size_t size);

    // One more than a datagram can carry, so that nothing is cut off unseen.
    static constexpr std::size_t kReceiveBufferBytes = 65536;

    IoThread io_;
    asio::ip::udp::socket socket_;
    // Keeps the I/O thread running while the slot is full and no read is under way.
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    asio::ip::udp::endpoint from_;                           // I/O thread
    std::array<std::uint8_t, kReceiveBufferBytes> buffer_{}; // I/O thread

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<UdpDatagram> slot_; // guarded by mutex_
    std::uint16_t port_ = 0;          // guarded by mutex_
    bool bound_ = false;              // guarded by mutex_
    bool closed_ = false;             // guarded by mutex_
};

} // namespace plat::net
