/*
 * Carries datagrams from a socket to a callback across two threads. On the receive thread,
 * ReadLoop waits for a datagram and Take filters and queues it; on the main thread, Update takes
 * them out one by one and Handle checks each and calls onReceveData. The queue is shared under
 * queueLock_, while server is read without a lock, so Init sets it before starting the thread.
 */
#include "data/net/MyUdpClient.h"

#include "data/net/UdpPacket.h"
#include "framework/GuardedCall.h"
#include "framework/Util.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace bingo {
namespace {

// How long the receive thread waits for a datagram before it looks again; Release ends the wait sooner.
constexpr std::chrono::milliseconds kReceiveWait{1000};

// Takes an int so that a bad port is refused instead of wrapping in the cast: 70000 would
// otherwise become 4464.
std::uint16_t PortOf(int port, const char* what) {
    if (port < 0 || port > std::numeric_limits<std::uint16_t>::max()) {
        throw std::invalid_argument(std::string("MyUdpClient: ") + what + " " + std::to_string(port) +
                                    " is no port");
    }
    return static_cast<std::uint16_t>(port);
}

std::string EndpointText(const plat::net::UdpEndpoint& endpoint) {
    return endpoint.address + ":" + std::to_string(endpoint.port);
}

} // namespace

MyUdpClient::~MyUdpClient() {
    Release();
}

void MyUdpClient::Init(const std::string& ip, int serverPort, int loclProt) {
    server = plat::net::UdpEndpoint::Parse(ip, PortOf(serverPort, "server port"));
    if (!server) {
        throw std::invalid_argument("MyUdpClient: \"" + ip + "\" is no numeric IPv4 address");
    }
    udpClient.Bind(PortOf(loclProt, "local port"));
    readThread = std::jthread([this](const std::stop_token& stop) { ReadLoop(stop); });
}

void MyUdpClient::SendMessage(const ByteBuffer& buffer) {
    const std::vector<std::uint8_t> bytes = buffer.ToBytes();
    if (bytes.empty() || !server) {
        return;
    }
    if (!udpClient.SendTo(*server, bytes)) {
        Util::LogError("MyUdpClient: a datagram of " + std::to_string(bytes.size()) + " bytes to " +
                       EndpointText(*server) + " was not sent");
    }
}

void MyUdpClient::Update() {
    // The queue is locked only while one datagram is taken, so the callback never holds up the
    // receive thread. Datagrams that arrive during the loop are handed on in the same call.
    while (std::optional<RecevePkg> package = TakeOldest()) {
        Handle(std::move(*package));
    }
}

void MyUdpClient::Release() {
    // The stop request comes first, so that a loop woken by the socket's release finds it and
    // ends. The join follows both, and the queue is emptied last, when nothing can be added any
    // more.
    readThread.request_stop();
    udpClient.Release();
    if (readThread.joinable()) {
        readThread.join();
    }
    const std::lock_guard lock(queueLock_);
    receveMessageQue.clear();
}

std::size_t MyUdpClient::queuedCount() const {
    const std::lock_guard lock(queueLock_);
    return receveMessageQue.size();
}

void MyUdpClient::ReadLoop(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        bool took = false;
        // An exception that left the thread's function would end the program, so it is logged and
        // the loop goes on.
        try {
            if (std::optional<plat::net::UdpDatagram> datagram = udpClient.Receive(kReceiveWait)) {
                Take(std::move(*datagram));
                took = true;
            }
        } catch (...) {
            Util::LogCurrentException("MyUdpClient receive: ");
        }
        // A wait that timed out needs no further pause. A datagram that Take drops still counts,
        // so strays are held to the same rate.
        if (took) {
            std::unique_lock lock(pauseLock_);
            // The predicate is never true, so a spurious wake-up does not shorten the pause; only
            // the 100 ms or a stop request ends it.
            pause_.wait_for(lock, stop, kReceiveInterval, [] { return false; });
        }
    }
}

void MyUdpClient::Take(plat::net::UdpDatagram datagram) {
    if (datagram.sender != *server) {
        Util::LogWarning("MyUdpClient: dropped a datagram from " + EndpointText(datagram.sender) +
                         ", which is not the server");
        return;
    }
    // Too short for the 16-bit id; dropped without a log entry.
    if (datagram.bytes.size() <= 1) {
        return;
    }
    const std::lock_guard lock(queueLock_);
    receveMessageQue.push_back({std::move(datagram.sender), std::move(datagram.bytes)});
}

std::optional<MyUdpClient::RecevePkg> MyUdpClient::TakeOldest() {
    const std::lock_guard lock(queueLock_);
    if (receveMessageQue.empty()) {
        return std::nullopt;
    }
    RecevePkg oldest = std::move(receveMessageQue.front());
    receveMessageQue.pop_front();
    return oldest;
}

void MyUdpClient::Handle(RecevePkg package) {
    // Read now, because the data is moved into the buffer before the length is logged.
    const std::size_t length = package.data.size();
    if (!UdpPacket::IsWhole(package.data)) {
        Util::LogWarning("MyUdpClient: dropped a datagram of " + std::to_string(length) +
                         " bytes that ends before its kind or the bytes it counts");
        return;
    }
    ByteBuffer buffer(std::move(package.data));
    const int id = buffer.ReadShort();
    Util::LogWarning("recve message message <<<<----- [id:" + std::to_string(id) +
                     "] [length:" + std::to_string(length) + "]");
    GuardedCall(onReceveData, id, buffer);
}

} // namespace bingo
