#pragma once

#include "platform/net/TcpEvents.h"
#include "platform/net/TcpPeer.h"

#include <array>
#include <asio/error_code.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace plat::net {

// One established TCP connection on an I/O thread: the read loop, the queue of whole writes, and the close.
// Its pending operations keep it alive; after its one final report it holds no callbacks any more.
class TcpStream final : public TcpPeer, public std::enable_shared_from_this<TcpStream> {
public:
    static constexpr std::size_t kReadChunkBytes = 8192;

    // maxQueuedWriteBytes: see TcpOptions.
    TcpStream(std::shared_ptr<asio::io_context> context, asio::ip::tcp::socket socket,
              std::size_t maxQueuedWriteBytes);

    // Once, on the I/O thread: reports onConnected and starts reading.
    void Start(std::shared_ptr<TcpEvents> events);
    // On the I/O thread: no callback of this stream is called any more.
    void Mute();

    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes) override;
    void Close() override;
    [[nodiscard]] bool IsOpen() const override;
    // True once the final report is made: no operation of the stream is pending any more.
    [[nodiscard]] bool HasEnded() const;

private:
    enum class State { Open, Closing, Ended };
    enum class Ending { ClosedByPeer, ReadError };

    // With mutex_ held and the stream open: the socket is closed on the I/O thread, reporting the reason.
    void CloseLocked(std::string reason);
    void ReadNext();
    void OnRead(const asio::error_code& error, std::size_t count);
    // On the I/O thread: moves the writes handed over by Write, in call order, to the send queue.
    void DrainHandedOver();
    void QueueWrite(std::vector<std::uint8_t> bytes);
    void WriteNext();
    void OnWritten(const asio::error_code& error);
    // Closes the socket; the pending read then fails and makes the final report with this reason.
    void Shutdown(const std::string& reason);
    void End(Ending ending, const std::string& reason);

    // Declared first: the socket is destroyed before the context it was made on.
    std::shared_ptr<asio::io_context> context_;
    asio::ip::tcp::socket socket_;
    std::shared_ptr<TcpEvents> events_;
    mutable std::mutex mutex_;
    State state_ = State::Open; // guarded by mutex_; only the I/O thread sets Ended
    const std::size_t maxQueuedWriteBytes_;
    std::size_t queuedWriteBytes_ = 0; // guarded by mutex_: handed to Write and not yet taken by the socket
    // Writes handed over by Write and not yet drained, guarded by mutex_. One list shared by every
    // thread keeps call order: a post made on the I/O thread itself may run after a later post from
    // another thread.
    std::deque<std::vector<std::uint8_t>> handedOver_;
    bool drainPosted_ = false;
    std::string closeReason_;
    std::deque<std::vector<std::uint8_t>> writes_;
    std::array<std::uint8_t, kReadChunkBytes> readBuffer_{};
};

} // namespace plat::net
