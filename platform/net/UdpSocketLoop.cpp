/*
 * Receives datagrams on an I/O thread and passes them on through slot_, which holds one:
 * OnReceived fills it and starts no further read, and Receive empties it and posts ReceiveNext.
 * Sends run on the same thread while SendTo waits for the result. mutex_ guards the slot and the
 * bound and closed flags, and changed_ wakes the waiting receivers. Bind succeeds at most once,
 * and Close is final.
 */
#include "platform/net/UdpSocketLoop.h"

#include "platform/net/UdpSocket.h"

#include <asio/error.hpp>
#include <asio/ip/address_v4.hpp>
#include <asio/post.hpp>
#include <future>
#include <stdexcept>
#include <vector>

namespace plat::net {

UdpSocketLoop::UdpSocketLoop() : socket_(io_.Context()), work_(asio::make_work_guard(io_.Context())) {}

UdpSocketLoop::~UdpSocketLoop() {
    Close();
}

std::uint16_t UdpSocketLoop::Bind(std::uint16_t port) {
    const std::lock_guard lock(mutex_);
    if (bound_ || closed_) {
        throw std::logic_error(closed_ ? "UdpSocket is released" : "UdpSocket is bound already");
    }
    // The I/O thread is not running yet: the socket is this thread's until it starts.
    const asio::ip::udp::endpoint local(asio::ip::address_v4::any(), port);
    socket_.open(local.protocol());
    try {
        socket_.bind(local);
    } catch (...) {
        // Closed again so that another Bind can open the socket afresh; bound_ is still false.
        socket_.close();
        throw;
    }
    // Read back from the socket, because for port 0 the system chooses the number.
    port_ = socket_.local_endpoint().port();
    bound_ = true;
    ReceiveNext();
    io_.Start();
    return port_;
}

std::uint16_t UdpSocketLoop::LocalPort() const {
    const std::lock_guard lock(mutex_);
    return closed_ ? 0 : port_;
}

bool UdpSocketLoop::SendTo(const UdpEndpoint& to, std::span<const std::uint8_t> bytes) {
    if (bytes.size() > UdpSocket::kMaxDatagramBytes) {
        return false;
    }
    asio::error_code parseError;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(to.address, parseError);
    if (parseError) {
        return false;
    }
    const asio::ip::udp::endpoint target(address, to.port);
    std::packaged_task<bool()> send(
        [this, target, datagram = std::vector<std::uint8_t>(bytes.begin(), bytes.end())] {
            asio::error_code error;
            socket_.send_to(asio::buffer(datagram), target, 0, error);
            return !error;
        });
    std::future<bool> sent = send.get_future();
    {
        // Posted under the lock, so that it is queued before a close is: the I/O thread then runs it.
        const std::lock_guard lock(mutex_);
        if (!bound_ || closed_) {
            return false;
        }
        asio::post(io_.Context(), std::move(send));
    }
    // Waited for without the lock: OnReceived takes mutex_ on the I/O thread, and blocking it
    // there would hold up this send.
    return sent.get();
}

std::optional<UdpDatagram> UdpSocketLoop::Receive(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The condition is tested before any wait, so a timeout of 0 still takes a datagram that is
    // ready.
    changed_.wait_for(lock, timeout, [this] { return slot_.has_value() || closed_; });
    if (!slot_) {
        return std::nullopt;
    }
    std::optional<UdpDatagram> taken = std::move(slot_);
    // A moved-from optional still holds a value, so without the reset the next Receive would take
    // an emptied datagram.
    slot_.reset();
    // Asked for only now that the slot is empty, so a new datagram cannot overwrite one not yet
    // taken.
    asio::post(io_.Context(), [this] { ReceiveNext(); });
    return taken;
}

void UdpSocketLoop::Close() {
    {
        const std::lock_guard lock(mutex_);
        if (closed_) {
            return;
        }
        closed_ = true;
        slot_.reset();
        if (bound_) {
            asio::post(io_.Context(), [this] {
                asio::error_code ignored;
                socket_.close(ignored);
            });
        }
        // Once the close has run the thread has no work left and ends.
        work_.reset();
    }
    changed_.notify_all();
    // Joined outside the lock, since an OnReceived under way needs mutex_ to finish.
    io_.Join();
}

bool UdpSocketLoop::closed() const {
    const std::lock_guard lock(mutex_);
    return closed_;
}

void UdpSocketLoop::ReceiveNext() {
    if (!socket_.is_open()) {
        return;
    }
    socket_.async_receive_from(
        asio::buffer(buffer_), from_,
        [this](const asio::error_code& error, std::size_t size) { OnReceived(error, size); });
}

void UdpSocketLoop::OnReceived(const asio::error_code& error, std::size_t size) {
    if (error == asio::error::operation_aborted || !socket_.is_open()) {
        return;
    }
    if (error) {
        // A datagram's own trouble (such as the refusal a closed port sent back): the next one is read.
        ReceiveNext();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // The posted socket close may not have run yet; filling the slot now would bring back a
        // datagram after Close dropped it.
        if (closed_) {
            return;
        }
        slot_ = UdpDatagram{
            {from_.address().to_string(), from_.port()},
            std::vector<std::uint8_t>(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(size))};
    }
    changed_.notify_all();
}

} // namespace plat::net
