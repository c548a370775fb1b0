#pragma once

#include "platform/net/TcpCallbacks.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

namespace plat::net {

// Hands one connection's events to its callbacks. Once muted it hands on nothing more, so that an owner being
// destroyed is never called back.
class TcpEvents {
public:
    explicit TcpEvents(TcpCallbacks callbacks);

    void Connected() const;
    void ConnectFailed(const std::string& reason) const;
    // Lets an exception of the callback through to the caller.
    void Received(std::span<const std::uint8_t> bytes) const;
    void ClosedByPeer() const;
    void ReadError(const std::string& reason) const;

    void Mute();

private:
    template <typename Callback, typename... Args>
    void Deliver(const Callback& callback, Args&&... args) const;

    TcpCallbacks callbacks_;
    std::atomic<bool> muted_{false};
};

} // namespace plat::net
