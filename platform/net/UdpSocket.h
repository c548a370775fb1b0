#pragma once

#include "platform/net/UdpDatagram.h"
#include "platform/net/UdpEndpoint.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace plat::net {

class UdpSocketLoop;

// An IPv4 datagram socket bound to a local port on every interface. It receives on an I/O thread of its
// own, one datagram ahead: the next is read from the system only once the caller has taken the last one,
// so unread datagrams wait in the system's buffer. Every member is thread-safe; Release, from any thread,
// ends a blocking Receive at once.
class UdpSocket {
public:
    // The most bytes one IPv4 datagram carries.
    static constexpr std::size_t kMaxDatagramBytes = 65507;

    UdpSocket();
    // Releases.
    ~UdpSocket();

    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to the port (0: any free port) and starts receiving; returns the bound port. Throws
    // std::system_error when the port cannot be bound, std::logic_error when bound already or released.
    std::uint16_t Bind(std::uint16_t port);
    // The bound port; 0 before Bind and after Release.
    [[nodiscard]] std::uint16_t LocalPort() const;

    // Sends the bytes as one datagram and answers whether the system took it. False when not bound,
    // released, for an address that is not numeric IPv4, and for more than kMaxDatagramBytes.
    bool SendTo(const UdpEndpoint& to, std::span<const std::uint8_t> bytes);
    // The oldest datagram not yet taken, waiting up to timeout for one (0: no wait); none when the time
    // passes or the socket is released meanwhile.
    [[nodiscard]] std::optional<UdpDatagram> Receive(std::chrono::milliseconds timeout);

    // Closes the socket, drops the datagram not taken and wakes every waiting Receive; then joins the I/O
    // thread. Doing it again does nothing.
    void Release();
    [[nodiscard]] bool released() const;

private:
    std::unique_ptr<UdpSocketLoop> loop_;
};

} // namespace plat::net
