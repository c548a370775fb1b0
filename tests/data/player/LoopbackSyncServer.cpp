/*
 * Runs a small server that turns the bytes of each connection into frames and the frames into
 * messages. Heartbeats are answered at once and not recorded; other messages are decoded and added
 * to a list shared by all connections. One mutex guards that list, and each addition wakes the
 * tests waiting for it.
 */
#include "tests/data/player/LoopbackSyncServer.h"

#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "data/net/NetMessage.h"
#include "data/net/StringPayload.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

namespace bingo::test {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

// The frame of the empty heartbeat answer.
std::vector<std::uint8_t> HeartbeatAnswer() {
    // The empty text is still encoded as a string payload before it is framed.
    const MessageBody body{static_cast<std::uint16_t>(NetMessage::HeartBet),
                           StringPayload::Encode("")->payload};
    return NetFrame::Encode(body.ToBytes()).value();
}

} // namespace

LoopbackSyncServer::LoopbackSyncServer()
    : listener_([this](const std::shared_ptr<plat::net::TcpPeer>& peer) { return OnAccept(peer); }) {
    // Port 0 lets the system choose a free port, and Listen returns the one chosen.
    port_ = listener_.Listen(kLoopback, 0);
}

bool LoopbackSyncServer::WaitForMessages(int id, std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] {
        // The condition is checked before the first wait, so messages that came earlier count, and
        // extra ones do no harm.
        return static_cast<std::size_t>(std::ranges::count(received_, id, &Message::id)) >= count;
    });
}

std::vector<LoopbackSyncServer::Message> LoopbackSyncServer::MessagesOf(int id) const {
    // The result is a copy made under the lock, so it stays valid while more messages arrive.
    const std::lock_guard lock(mutex_);
    std::vector<Message> messages;
    std::ranges::copy_if(received_, std::back_inserter(messages),
                         [id](const Message& message) { return message.id == id; });
    return messages;
}

plat::net::TcpCallbacks LoopbackSyncServer::OnAccept(const std::shared_ptr<plat::net::TcpPeer>& peer) {
    // The callback holds the peer weakly, so it does not keep the connection alive by itself;
    // bytes for a peer already gone are dropped.
    const std::weak_ptr<plat::net::TcpPeer> weakPeer = peer;
    // Each connection has its own assembler, kept between calls, so a frame split over several
    // reads can be completed and streams never mix.
    const auto assembler = std::make_shared<FrameAssembler>();
    plat::net::TcpCallbacks callbacks;
    callbacks.onReceived = [this, weakPeer, assembler](std::span<const std::uint8_t> bytes) {
        if (const auto receiving = weakPeer.lock()) {
            OnBytes(*receiving, *assembler, bytes);
        }
    };
    return callbacks;
}

void LoopbackSyncServer::OnBytes(plat::net::TcpPeer& peer, FrameAssembler& assembler,
                                 std::span<const std::uint8_t> bytes) {
    for (const std::vector<std::uint8_t>& body : assembler.Append(bytes)) {
        const std::optional<MessageBody> parsed = MessageBody::Parse(body);
        if (!parsed || parsed->payload.empty()) {
            throw std::runtime_error("the client sent a malformed message");
        }
        if (parsed->id == NetMessage::HeartBet) {
            static_cast<void>(peer.Write(HeartbeatAnswer()));
            continue;
        }
        // The lock is taken for each recorded message, after heartbeats have been dealt with.
        const std::lock_guard lock(mutex_);
        received_.push_back({parsed->id, StringPayload::Decode(parsed->payload).text});
        changed_.notify_all();
    }
}

} // namespace bingo::test
