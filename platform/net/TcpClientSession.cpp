/*
 * Carries one connect attempt through a chain of handlers on the I/O thread: resolving leads to
 * OnResolved, connecting to OnConnected, and success moves the socket into a TcpStream, which
 * takes over reading, writing and reporting. Failures on the way go through Fail. Other threads
 * share closeRequested_ and stream_ with this chain under mutex_, so a Close either reaches the
 * published stream or is noticed before publication.
 */
#include "platform/net/TcpClientSession.h"

#include "platform/net/ApplyTcpOptions.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <utility>

namespace plat::net {

TcpClientSession::TcpClientSession(TcpCallbacks callbacks, TcpOptions options)
    : events_(std::make_shared<TcpEvents>(std::move(callbacks)))
    , options_(options)
    , resolver_(io_.Context())
    , socket_(io_.Context()) {}

TcpClientSession::~TcpClientSession() {
    // Close has to come first, or Join would wait for as long as the connection lasts.
    Close();
    Join();
}

void TcpClientSession::Start(const std::string& host, std::uint16_t port) {
    // Both address families, whatever the machine has configured: an address that cannot be reached is
    // skipped.
    resolver_.async_resolve(
        host, std::to_string(port), asio::ip::resolver_base::numeric_service,
        [this](const asio::error_code& error, const asio::ip::tcp::resolver::results_type& endpoints) {
            OnResolved(error, endpoints);
        });
    // Started after the resolve is queued, so that the context already has work when the thread
    // runs it.
    io_.Start();
}

bool TcpClientSession::Write(std::span<const std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    return stream_ && stream_->Write(bytes);
}

void TcpClientSession::Close() {
    const std::lock_guard lock(mutex_);
    if (closeRequested_) {
        return;
    }
    closeRequested_ = true;
    if (stream_) {
        // Once published, the stream owns the socket, and socket_ has been moved from.
        stream_->Close();
        return;
    }
    // Still resolving or connecting. When the thread has ended already this never runs, and need not.
    asio::post(io_.Context(), [this] {
        // The cancel ends a pending resolve and the close below a pending connect; their handlers
        // then report the failure.
        resolver_.cancel();
        asio::error_code ignored;
        socket_.close(ignored);
    });
}

void TcpClientSession::Mute() {
    events_->Mute();
}

void TcpClientSession::Join() {
    io_.Join();
}

bool TcpClientSession::IsConnected() const {
    const std::lock_guard lock(mutex_);
    return stream_ && stream_->IsOpen();
}

bool TcpClientSession::IsIoThread() const {
    return io_.IsCurrentThread();
}

void TcpClientSession::OnResolved(const asio::error_code& error,
                                  const asio::ip::tcp::resolver::results_type& endpoints) {
    // Tested before the error, so that a resolve cancelled by Close reports kClosedLocallyReason
    // and not the text of an aborted operation.
    if (CloseRequested()) {
        Fail(std::string(kClosedLocallyReason));
    } else if (error) {
        Fail(error.message());
    } else if (endpoints.empty()) {
        Fail(std::string(kNoAddressReason));
    } else {
        asio::async_connect(socket_, endpoints,
                            [this](const asio::error_code& connectError,
                                   const asio::ip::tcp::endpoint& /*used*/) { OnConnected(connectError); });
    }
}

void TcpClientSession::OnConnected(const asio::error_code& error) {
    if (CloseRequested()) {
        Fail(std::string(kClosedLocallyReason));
        return;
    }
    if (error) {
        Fail(error.message());
        return;
    }
    if (const asio::error_code optionsError = ApplyTcpOptions(socket_, options_)) {
        Fail(optionsError.message());
        return;
    }
    const auto stream =
        std::make_shared<TcpStream>(io_.SharedContext(), std::move(socket_), options_.maxQueuedWriteBytes);
    // Publish tests the flag again in one step with storing the stream, for a Close may have come
    // since the check above.
    if (!Publish(stream)) {
        Fail(std::string(kClosedLocallyReason));
        return;
    }
    // Started after publication and without the lock, so that onConnected can already call Write.
    stream->Start(events_);
}

bool TcpClientSession::Publish(const std::shared_ptr<TcpStream>& stream) {
    const std::lock_guard lock(mutex_);
    if (closeRequested_) {
        return false;
    }
    stream_ = stream;
    return true;
}

void TcpClientSession::Fail(const std::string& reason) {
    asio::error_code ignored;
    socket_.close(ignored);
    events_->ConnectFailed(reason);
}

bool TcpClientSession::CloseRequested() const {
    const std::lock_guard lock(mutex_);
    return closeRequested_;
}

} // namespace plat::net
