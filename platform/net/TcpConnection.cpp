#include "platform/net/TcpConnection.h"

#include "platform/net/TcpClientSession.h"

#include <stdexcept>
#include <utility>

namespace plat::net {

TcpConnection::TcpConnection(TcpCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

TcpConnection::~TcpConnection() {
    std::unique_ptr<TcpClientSession> ended;
    {
        const std::lock_guard lock(mutex_);
        ended = std::move(session_);
    }
    if (ended) {
        ended->Mute();
    }
    // Destroying the session closes it and joins its thread.
}

void TcpConnection::Connect(const std::string& host, std::uint16_t port, const TcpOptions& options) {
    {
        const std::lock_guard lock(mutex_);
        if (session_ && session_->IsIoThread()) {
            throw std::logic_error("TcpConnection::Connect called from its own callback");
        }
    }
    Close();
    auto session = std::make_unique<TcpClientSession>(callbacks_, options);
    std::unique_ptr<TcpClientSession> displaced;
    {
        const std::lock_guard lock(mutex_);
        session->Start(host, port);
        displaced = std::exchange(session_, std::move(session));
    }
    // Only a Connect from another thread at the same time leaves a displaced session; it is closed and joined
    // here, outside the lock, so that its callbacks can still reach this connection.
}

bool TcpConnection::Write(std::span<const std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    return session_ && session_->Write(bytes);
}

void TcpConnection::Close() {
    std::unique_ptr<TcpClientSession> ended;
    {
        const std::lock_guard lock(mutex_);
        if (!session_) {
            return;
        }
        if (session_->IsIoThread()) {
            // A thread cannot join itself: the session stays until the next Close, Connect or the destructor.
            session_->Close();
            return;
        }
        ended = std::move(session_);
    }
    // Destroying the session closes it and joins its thread, outside the lock, for callbacks may call in.
}

bool TcpConnection::IsConnected() const {
    const std::lock_guard lock(mutex_);
    return session_ && session_->IsConnected();
}

} // namespace plat::net
