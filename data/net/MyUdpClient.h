#pragma once

#include "data/common/ByteBuffer.h"
#include "platform/net/UdpEndpoint.h"
#include "platform/net/UdpSocket.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace bingo {

// The datagram client of UdpNetWorkManager: a socket on a local port that sends to one server and
// receives on a thread of its own, which takes at most one datagram per kReceiveInterval, keeps those of
// the server alone and queues them; the main thread hands them on in the per-frame step. Main thread
// unless stated.
class MyUdpClient {
public:
    // One received datagram.
    struct RecevePkg {
        plat::net::UdpEndpoint romte;
        std::vector<std::uint8_t> data;
    };

    // The message id and the datagram positioned after it.
    using ReceiveAction = std::function<void(int id, ByteBuffer& buffer)>;

    static constexpr std::chrono::milliseconds kReceiveInterval{100};

    MyUdpClient() = default;
    // Releases.
    ~MyUdpClient();

    MyUdpClient(const MyUdpClient&) = delete;
    MyUdpClient& operator=(const MyUdpClient&) = delete;

    // Sends to ip (a numeric IPv4 address) and serverPort from the local port loclProt (0: any free one) and
    // starts receiving. Throws std::invalid_argument for another ip text or a port outside 0..65535, and
    // std::system_error when the local port cannot be bound.
    void Init(const std::string& ip, int serverPort, int loclProt);
    // The bytes written to the buffer as one datagram to the server; no bytes, or no Init, send nothing.
    void SendMessage(const ByteBuffer& buffer);
    // Hands every queued datagram, oldest first, to onReceveData; one cut off before its end is dropped and
    // logged.
    void Update();
    // Closes the socket, ends the receive thread and empties the queue. Doing it again does nothing.
    void Release();

    // The bound local port; 0 before Init and after Release.
    [[nodiscard]] std::uint16_t localPort() const { return udpClient.LocalPort(); }
    // Datagrams received and not yet handed on. Any thread.
    [[nodiscard]] std::size_t queuedCount() const;

    ReceiveAction onReceveData;

private:
    // Receive thread.
    void ReadLoop(const std::stop_token& stop);
    void Take(plat::net::UdpDatagram datagram);
    [[nodiscard]] std::optional<RecevePkg> TakeOldest();
    void Handle(RecevePkg package);

    plat::net::UdpSocket udpClient;
    std::optional<plat::net::UdpEndpoint> server;
    mutable std::mutex queueLock_;
    std::deque<RecevePkg> receveMessageQue; // guarded by queueLock_
    // The receive thread's pause between datagrams, which Release cuts short.
    std::mutex pauseLock_;
    std::condition_variable_any pause_;
    // Declared last: its thread ends before what it uses goes.
    std::jthread readThread;
};

} // namespace bingo
