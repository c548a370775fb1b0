/*
 * Remembers each accepted connection as the last peer, logs what it reports and writes received
 * bytes straight back to it.
 */
#include "EchoServer.h"

namespace plat::net::test {

EchoServer::EchoServer()
    : listener_([this](const std::shared_ptr<TcpPeer>& peer) {
        {
            const std::lock_guard lock(mutex_);
            lastPeer_ = peer;
        }
        // The callbacks hold the peer weakly, so they do not keep it alive; once it is gone, the
        // echo is skipped.
        return log_.Callbacks([weakPeer = std::weak_ptr(peer)](std::span<const std::uint8_t> bytes) {
            if (const auto echoing = weakPeer.lock()) {
                (void)echoing->Write(bytes);
            }
        });
    }) {}

std::uint16_t EchoServer::Listen(const std::string& address) {
    return listener_.Listen(address, 0);
}

std::shared_ptr<TcpPeer> EchoServer::LastPeer() const {
    const std::lock_guard lock(mutex_);
    return lastPeer_.lock();
}

} // namespace plat::net::test
