#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace plat::net {

// The reason given by onReadError (or onConnectFailed) when the connection was closed by its own side.
inline constexpr std::string_view kClosedLocallyReason = "closed locally";

// The reason given by onReadError when a write would have queued more than TcpOptions::maxQueuedWriteBytes.
inline constexpr std::string_view kWriteLimitReason = "write queue over its limit";

// The reason given by onConnectFailed when the host name resolved to no address at all.
inline constexpr std::string_view kNoAddressReason = "host resolved to no address";

// What one TCP connection reports, always on its own I/O thread; any member may be left empty.
// A connect attempt ends in exactly one of onConnected and onConnectFailed; an established connection ends in
// exactly one of onClosedByPeer and onReadError. An exception from onReceived ends the connection, reported
// through onReadError with the exception's message; the other callbacks must not throw (the I/O thread
// cannot go on, and the process ends).
struct TcpCallbacks {
    std::function<void()> onConnected;
    std::function<void(const std::string& reason)> onConnectFailed;
    // The bytes are valid only during the call.
    std::function<void(std::span<const std::uint8_t> bytes)> onReceived;
    // The peer ended the stream (a read of 0 bytes).
    std::function<void()> onClosedByPeer;
    // A read failed, a write failed, or the connection was closed locally while its read was pending.
    std::function<void(const std::string& reason)> onReadError;
};

} // namespace plat::net
