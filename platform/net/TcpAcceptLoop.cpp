/*
 * Accepts connections one at a time and turns each into a started TcpStream. Start queues the
 * first accept, and OnAccepted queues the next until the acceptor is closed. Close only posts
 * Shutdown to the I/O thread, so once that thread runs, acceptor_ and peers_ are used there alone
 * and need no lock. The posted work holds a plain pointer to the loop, so Join must come before
 * the loop goes.
 */
#include "platform/net/TcpAcceptLoop.h"

#include "platform/net/ApplyTcpOptions.h"
#include "platform/net/TcpEvents.h"

#include <algorithm>
#include <asio/error.hpp>
#include <asio/ip/address.hpp>
#include <asio/post.hpp>
#include <utility>

namespace plat::net {

TcpAcceptLoop::TcpAcceptLoop(TcpListener::AcceptHandler onAccept, const std::string& address,
                             std::uint16_t port, TcpOptions options)
    : onAccept_(std::move(onAccept)), options_(options), acceptor_(io_.Context()) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    // With port 0 the system picks a free port, so the real one is read back.
    port_ = acceptor_.local_endpoint().port();
}

TcpAcceptLoop::~TcpAcceptLoop() {
    Close(false);
    Join();
}

void TcpAcceptLoop::Start() {
    // Queued before the thread starts, which would otherwise find no work and end.
    AcceptNext();
    io_.Start();
}

void TcpAcceptLoop::Close(bool mute) {
    // When the thread has ended already there is nothing left to close, and this never runs.
    asio::post(io_.Context(), [this, mute] { Shutdown(mute); });
}

void TcpAcceptLoop::Join() {
    io_.Join();
}

bool TcpAcceptLoop::IsIoThread() const {
    return io_.IsCurrentThread();
}

void TcpAcceptLoop::AcceptNext() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        OnAccepted(error, std::move(socket));
    });
}

void TcpAcceptLoop::OnAccepted(const asio::error_code& error, asio::ip::tcp::socket socket) {
    // An accept that succeeded just before Shutdown ran can arrive without an error; the open
    // check keeps it from adding a peer or accepting again.
    if (error == asio::error::operation_aborted || !acceptor_.is_open()) {
        return;
    }
    // A failed accept, or options that do not apply, concern that one connection: it is dropped.
    if (!error && !ApplyTcpOptions(socket, options_)) {
        OpenPeer(std::move(socket));
    }
    AcceptNext();
}

void TcpAcceptLoop::OpenPeer(asio::ip::tcp::socket socket) {
    // Ended peers are removed only here, so one stays listed until the next connection opens.
    std::erase_if(peers_, [](const std::shared_ptr<TcpStream>& peer) { return peer->HasEnded(); });
    const auto peer =
        std::make_shared<TcpStream>(io_.SharedContext(), std::move(socket), options_.maxQueuedWriteBytes);
    peers_.push_back(peer);
    // The accept handler runs first, so its callbacks are in place when the stream starts. Without
    // a handler the stream gets empty callbacks.
    peer->Start(std::make_shared<TcpEvents>(onAccept_ ? onAccept_(peer) : TcpCallbacks{}));
}

void TcpAcceptLoop::Shutdown(bool mute) {
    asio::error_code ignored;
    // This ends the waiting accept with operation_aborted, so OnAccepted queues no other and the
    // context can run out of work.
    acceptor_.close(ignored);
    for (const auto& peer : peers_) {
        if (mute) {
            peer->Mute();
        }
        peer->Close();
    }
}

} // namespace plat::net
