#include "platform/net/TcpListener.h"

#include "platform/net/TcpAcceptLoop.h"

#include <stdexcept>
#include <utility>

namespace plat::net {

TcpListener::TcpListener(AcceptHandler onAccept) : onAccept_(std::move(onAccept)) {}

TcpListener::~TcpListener() {
    std::unique_ptr<TcpAcceptLoop> ended;
    {
        const std::lock_guard lock(mutex_);
        ended = std::move(loop_);
    }
    if (ended) {
        ended->Close(true);
    }
    // Destroying the loop joins its thread.
}

std::uint16_t TcpListener::Listen(const std::string& address, std::uint16_t port, const TcpOptions& options) {
    const std::lock_guard lock(mutex_);
    if (loop_) {
        throw std::logic_error("TcpListener is listening already");
    }
    auto loop = std::make_unique<TcpAcceptLoop>(onAccept_, address, port, options);
    loop->Start();
    loop_ = std::move(loop);
    return loop_->Port();
}

std::uint16_t TcpListener::Port() const {
    const std::lock_guard lock(mutex_);
    return loop_ ? loop_->Port() : 0;
}

void TcpListener::Close() {
    std::unique_ptr<TcpAcceptLoop> ended;
    {
        const std::lock_guard lock(mutex_);
        if (!loop_) {
            return;
        }
        loop_->Close(false);
        if (loop_->IsIoThread()) {
            // A thread cannot join itself: the loop stays until the next Close or the destructor.
            return;
        }
        ended = std::move(loop_);
    }
    // Destroying the loop joins its thread, outside the lock, for callbacks may call in.
}

} // namespace plat::net
