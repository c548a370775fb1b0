/*
 * Passes a connection's events to the matching callbacks through Deliver, which drops an event
 * when its callback is empty or Mute has been called. Muting is never undone.
 */
#include "platform/net/TcpEvents.h"

#include <utility>

namespace plat::net {

TcpEvents::TcpEvents(TcpCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

template <typename Callback, typename... Args>
void TcpEvents::Deliver(const Callback& callback, Args&&... args) const {
    // The flag is atomic because an owner mutes from another thread; a callback already running
    // still finishes.
    if (callback && !muted_.load()) {
        callback(std::forward<Args>(args)...);
    }
}

void TcpEvents::Connected() const {
    Deliver(callbacks_.onConnected);
}

void TcpEvents::ConnectFailed(const std::string& reason) const {
    Deliver(callbacks_.onConnectFailed, reason);
}

void TcpEvents::Received(std::span<const std::uint8_t> bytes) const {
    Deliver(callbacks_.onReceived, bytes);
}

void TcpEvents::ClosedByPeer() const {
    Deliver(callbacks_.onClosedByPeer);
}

void TcpEvents::ReadError(const std::string& reason) const {
    Deliver(callbacks_.onReadError, reason);
}

void TcpEvents::Mute() {
    muted_.store(true);
}

} // namespace plat::net
