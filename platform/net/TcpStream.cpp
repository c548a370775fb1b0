/*
 * Runs one open socket on the I/O thread. ReadNext and OnRead form the read loop; Write hands
 * copies to DrainHandedOver, which feeds a queue that WriteNext and OnWritten send one entry at a
 * time. Callers on other threads change shared state under mutex_ and post the socket work. A
 * local close or a failed write only closes the socket: the read then fails, and OnRead alone
 * calls End, which keeps the final report single.
 */
#include "platform/net/TcpStream.h"

#include <asio/buffer.hpp>
#include <asio/error.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <exception>
#include <utility>

namespace plat::net {

TcpStream::TcpStream(std::shared_ptr<asio::io_context> context, asio::ip::tcp::socket socket,
                     std::size_t maxQueuedWriteBytes)
    : context_(std::move(context)), socket_(std::move(socket)), maxQueuedWriteBytes_(maxQueuedWriteBytes) {}

void TcpStream::Start(std::shared_ptr<TcpEvents> events) {
    events_ = std::move(events);
    events_->Connected();
    // A Close made inside onConnected is only posted, so this read still starts, and its failure
    // makes the final report.
    ReadNext();
}

void TcpStream::Mute() {
    if (events_) {
        events_->Mute();
    }
}

bool TcpStream::Write(std::span<const std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    if (state_ != State::Open) {
        return false;
    }
    // The subtraction cannot wrap, as the queued count never passes the limit. With a limit of 100
    // and 80 queued, 20 more bytes are taken and 21 close the connection.
    if (maxQueuedWriteBytes_ > 0 && bytes.size() > maxQueuedWriteBytes_ - queuedWriteBytes_) {
        CloseLocked(std::string(kWriteLimitReason));
        return false;
    }
    queuedWriteBytes_ += bytes.size();
    handedOver_.emplace_back(bytes.begin(), bytes.end());
    // Posted under the lock: the stream cannot end, and its context cannot stop, before the drain is queued.
    if (!drainPosted_) {
        drainPosted_ = true;
        asio::post(*context_, [self = shared_from_this()] { self->DrainHandedOver(); });
    }
    return true;
}

void TcpStream::DrainHandedOver() {
    std::deque<std::vector<std::uint8_t>> taken;
    {
        const std::lock_guard lock(mutex_);
        // Emptying the list and clearing drainPosted_ under one lock means that a later Write
        // posts a new drain, so no bytes are left behind.
        taken.swap(handedOver_);
        drainPosted_ = false;
    }
    for (auto& bytes : taken) {
        QueueWrite(std::move(bytes));
    }
}

void TcpStream::Close() {
    const std::lock_guard lock(mutex_);
    if (state_ != State::Open) {
        return;
    }
    CloseLocked(std::string(kClosedLocallyReason));
}

void TcpStream::CloseLocked(std::string reason) {
    // Refuses writes from now on, though the socket stays open until the posted Shutdown runs.
    state_ = State::Closing;
    asio::post(*context_,
               [self = shared_from_this(), reason = std::move(reason)] { self->Shutdown(reason); });
}

bool TcpStream::IsOpen() const {
    const std::lock_guard lock(mutex_);
    return state_ == State::Open;
}

bool TcpStream::HasEnded() const {
    const std::lock_guard lock(mutex_);
    return state_ == State::Ended;
}

void TcpStream::ReadNext() {
    socket_.async_read_some(asio::buffer(readBuffer_),
                            [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
                                self->OnRead(error, count);
                            });
}

void TcpStream::OnRead(const asio::error_code& error, std::size_t count) {
    if (error == asio::error::eof) {
        End(Ending::ClosedByPeer, {});
        return;
    }
    if (error) {
        // A reason left by Shutdown says more than the aborted read's own message.
        End(Ending::ReadError, closeReason_.empty() ? error.message() : closeReason_);
        return;
    }
    try {
        events_->Received(std::span<const std::uint8_t>(readBuffer_.data(), count));
    } catch (const std::exception& exception) {
        // No read is pending here to make the report, so End is called directly and not Shutdown.
        End(Ending::ReadError, exception.what());
        return;
    }
    ReadNext();
}

void TcpStream::QueueWrite(std::vector<std::uint8_t> bytes) {
    if (HasEnded()) {
        return;
    }
    writes_.push_back(std::move(bytes));
    // A size of 1 means that no write is under way. Otherwise OnWritten gets to this one in turn;
    // overlapping async_write calls could mix their bytes.
    if (writes_.size() == 1) {
        WriteNext();
    }
}

void TcpStream::WriteNext() {
    // The buffer points into the front vector, which stays in place while others are pushed behind
    // it.
    asio::async_write(socket_, asio::buffer(writes_.front()),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t /*written*/) {
                          self->OnWritten(error);
                      });
}

void TcpStream::OnWritten(const asio::error_code& error) {
    // End has cleared writes_, so front() and pop_front() below would meet an empty queue.
    if (HasEnded()) {
        return;
    }
    if (error) {
        // A part of a write may be out: nothing after it can be sent sensibly, so the connection ends.
        Shutdown("write failed: " + error.message());
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        queuedWriteBytes_ -= writes_.front().size();
    }
    writes_.pop_front();
    if (!writes_.empty()) {
        WriteNext();
    }
}

void TcpStream::Shutdown(const std::string& reason) {
    if (HasEnded()) {
        return;
    }
    if (closeReason_.empty()) {
        closeReason_ = reason;
    }
    asio::error_code ignored;
    socket_.close(ignored);
}

void TcpStream::End(Ending ending, const std::string& reason) {
    {
        const std::lock_guard lock(mutex_);
        // Set before the report, so that the final callback already finds the stream closed to
        // writes.
        state_ = State::Ended;
    }
    asio::error_code ignored;
    socket_.close(ignored);
    writes_.clear();
    // Released after the report: callbacks that hold this stream would otherwise keep it alive for good.
    const auto events = std::exchange(events_, nullptr);
    if (ending == Ending::ClosedByPeer) {
        events->ClosedByPeer();
    } else {
        events->ReadError(reason);
    }
}

} // namespace plat::net
