#pragma once

#include <cstdint>
#include <span>

namespace plat::net {

// One established TCP connection as seen by the code that owns it. Every member is thread-safe.
class TcpPeer {
public:
    virtual ~TcpPeer() = default;

    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    // Queues a copy of the bytes; each write goes out whole, in call order. False when the connection is not
    // open, or when the write would pass TcpOptions::maxQueuedWriteBytes (the connection then closes).
    [[nodiscard]] virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Closes the connection; its pending read then reports onReadError with kClosedLocallyReason.
    // Returns at once; does nothing when the connection is already closing or ended.
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;

protected:
    TcpPeer() = default;
};

} // namespace plat::net
