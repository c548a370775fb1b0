/*
 * Runs one TCP connection at a time and turns whatever happens on it into items for one sink.
 * ConnectServer makes a Connection record and a link whose callbacks hold that record and a copy
 * of the sink, so the static handlers never touch the SocketClient's own members. Received bytes
 * pass through the record's assembler and MessageBody::Parse to the sink. Order matters on the way
 * out: a link must be closed before it is forgotten, or its last report is lost.
 */
#include "data/net/SocketClient.h"

#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "framework/Util.h"
#include "platform/core/Console.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bingo {
namespace {

// The connect timeout is not among these options: CheckConnectTimeout enforces it, so the owner
// has to keep calling that while a connect is under way.
constexpr plat::net::TcpOptions kLinkOptions{.noDelay = true,
                                             .sendTimeout = SocketClient::kSendTimeout,
                                             .receiveTimeout = SocketClient::kReceiveTimeout};

} // namespace

// What one connection's callbacks share; they hold it, so it outlives the SocketClient's hold.
struct SocketClient::Connection {
    // Moves forward only: Connecting to Connected to Ended, or straight from Connecting to Ended
    // when the connect fails. The callbacks set it and CheckConnectTimeout reads it from the
    // owner's thread, hence the atomic.
    enum class Phase { Connecting, Connected, Ended };

    Connection(std::uint64_t connectionGeneration, NetClock::TimePoint started)
        : generation(connectionGeneration), startedAt(started) {}

    // Fixed for the life of the record, so a late report still carries its own number after
    // generation_ has moved on.
    const std::uint64_t generation;
    const NetClock::TimePoint startedAt;
    std::atomic<Phase> phase{Phase::Connecting};
    // Set before the link is closed, so that OnConnectFailed logs the timeout instead of the
    // link's own reason.
    std::atomic<bool> timedOut{false};
    // Kept per connection: a frame cut off by the end of one connection cannot be joined to the
    // first bytes of the next.
    FrameAssembler memStream; // the I/O thread's only
};

SocketClient::SocketClient(Sink sink, std::shared_ptr<NetClock> clock, ServerLink::Maker makeLink)
    : sink_(std::move(sink)), clock_(std::move(clock)), makeLink_(std::move(makeLink)) {}

SocketClient::~SocketClient() = default;

// A failure to start does not throw to the caller; it arrives at the sink as ConnectError under
// the new generation. The number is taken before anything can fail, so even a refused port uses
// one up.
void SocketClient::ConnectServer(const std::string& host, int port) {
    Forget();
    const std::uint64_t connectionGeneration = ++generation_;
    try {
        // Without this check the cast below would wrap: 70000 would quietly become port 4464.
        if (!std::in_range<std::uint16_t>(port)) {
            throw std::invalid_argument("port " + std::to_string(port) + " out of range");
        }
        connection_ = std::make_shared<Connection>(connectionGeneration, clock_->Now());
        client = makeLink_(CallbacksFor(connection_));
        client->Connect(host, static_cast<std::uint16_t>(port), kLinkOptions);
    } catch (...) {
        // The half-started link goes first, so it can add no report of its own to the ConnectError
        // sent here.
        Forget();
        sink_(NetConnectionEvent{NetWorkProtocal::ConnectError, connectionGeneration});
        Util::LogCurrentException();
    }
}

bool SocketClient::WriteMessage(std::span<const std::uint8_t> body) {
    // Encoded before the connection is looked at, so a body that is too long is an error even
    // while disconnected.
    const std::optional<std::vector<std::uint8_t>> frame = NetFrame::Encode(body);
    if (!frame) {
        Util::LogError("message body of " + std::to_string(body.size()) +
                       " bytes is longer than a frame holds (" + std::to_string(NetFrame::kMaxBodyBytes) +
                       "): not sent");
        return false;
    }
    // Write can still fail after the check, as the I/O thread may end the connection in between;
    // both cases count as not connected.
    if (!Connected() || !client->Write(*frame)) {
        Util::LogWarning("client.connected----->>false");
        return false;
    }
    return true;
}

void SocketClient::Close() {
    if (client) {
        client->Close();
    }
    Forget();
}

void SocketClient::CheckConnectTimeout() {
    // A connection that has ended keeps its record until the next Close or ConnectServer; the
    // phase test keeps it from being timed out. A connect aged exactly kConnectTimeout is ended.
    if (!connection_ || connection_->phase.load() != Connection::Phase::Connecting ||
        clock_->Now() - connection_->startedAt < kConnectTimeout) {
        return;
    }
    connection_->timedOut = true;
    Close();
}

bool SocketClient::Connected() const {
    return client && client->IsConnected();
}

// Everything is captured by value: the shared pointer keeps the record alive for as long as the
// link keeps its callbacks.
plat::net::TcpCallbacks SocketClient::CallbacksFor(const std::shared_ptr<Connection>& connection) const {
    return {
        .onConnected = [sink = sink_, connection] { OnConnect(sink, *connection); },
        .onConnectFailed = [sink = sink_, connection](
                               const std::string& reason) { OnConnectFailed(sink, *connection, reason); },
        .onReceived = [sink = sink_, connection](
                          std::span<const std::uint8_t> bytes) { OnReceive(sink, *connection, bytes); },
        .onClosedByPeer =
            [sink = sink_, connection] {
                OnDisconnected(sink, *connection, DisType::Disconnect, "bytesRead < 1");
            },
        .onReadError =
            [sink = sink_, connection](const std::string& reason) {
                OnDisconnected(sink, *connection, DisType::Exception, reason);
            },
    };
}

void SocketClient::Forget() {
    // Destroying the link mutes it: an earlier connection reports nothing more.
    client.reset();
    connection_.reset();
}

void SocketClient::OnConnect(const Sink& sink, Connection& connection) {
    // The phase changes before the report, so a timeout check made after the sink has heard of the
    // connection no longer sees a connect under way.
    connection.phase = Connection::Phase::Connected;
    // The link starts reading only after this returns, so no frame of the server is queued before it.
    sink(NetConnectionEvent{NetWorkProtocal::Connect, connection.generation});
}

void SocketClient::OnConnectFailed(const Sink& sink, Connection& connection, const std::string& reason) {
    connection.phase = Connection::Phase::Ended;
    if (reason == plat::net::kNoAddressReason) {
        plat::Console::Error("host invalid");
    }
    sink(NetConnectionEvent{NetWorkProtocal::ConnectError, connection.generation});
    Util::LogException(connection.timedOut
                           ? "connect timed out after " + std::to_string(kConnectTimeout.count()) + " s"
                           : reason);
}

void SocketClient::OnReceive(const Sink& sink, Connection& connection, std::span<const std::uint8_t> bytes) {
    connection.memStream.Append(bytes, [&sink, &connection](std::span<const std::uint8_t> body) {
        std::optional<MessageBody> message = MessageBody::Parse(body);
        if (!message) {
            // Returning leaves only this frame's callback: the connection stays up, unlike after a
            // refused frame.
            Util::LogError("dropped a frame of " + std::to_string(body.size()) +
                           " bytes: too short for a message id");
            return;
        }
        if (!sink(NetServerFrame{message->id, std::move(message->payload), connection.generation})) {
            // Thrown from the link's receive callback, it ends the connection as a read error.
            throw std::runtime_error("the receive queue refused a frame: connection closed");
        }
    });
}

void SocketClient::OnDisconnected(const Sink& sink, Connection& connection, DisType dis,
                                  const std::string& error) {
    // The link has ended the connection already; nothing is closed from its I/O thread.
    connection.phase = Connection::Phase::Ended;
    // Exception keeps its own event; every other DisType is reported as Disconnect.
    const NetWorkProtocal event =
        dis == DisType::Exception ? NetWorkProtocal::Exception : NetWorkProtocal::Disconnect;
    sink(NetConnectionEvent{event, connection.generation});
    Util::LogException(error);
}

} // namespace bingo
