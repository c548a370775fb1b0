/*
 * Turns received bytes into messages and outgoing text into frames for one connection, which it
 * refers to weakly so that the link does not keep a closed connection alive.
 */
#include "server/ClientLink.h"

#include "data/net/NetFrame.h"
#include "data/net/StringPayload.h"

namespace bingo::server {

ClientLink::ClientLink(std::uint64_t id, std::weak_ptr<plat::net::TcpPeer> peer, std::int64_t heardMs)
    : id_(id), peer_(std::move(peer)), lastHeardMs_(heardMs) {}

std::vector<MessageBody> ClientLink::Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs) {
    // Any bytes count as being heard, even when they complete no message.
    lastHeardMs_ = nowMs;
    std::vector<MessageBody> messages;
    assembler_.Append(bytes, [&messages](std::span<const std::uint8_t> body) {
        if (auto message = MessageBody::Parse(body)) {
            messages.push_back(std::move(*message));
        }
    });
    return messages;
}

bool ClientLink::Send(int messageId, std::string_view text) {
    const std::optional<StringPayload::Encoded> payload = StringPayload::Encode(text);
    if (!payload) {
        return false;
    }
    // The id travels in 16 bits, so messageId must lie in 0..65535 to arrive unchanged.
    const MessageBody body{static_cast<std::uint16_t>(messageId), payload->payload};
    const std::optional<std::vector<std::uint8_t>> frame = NetFrame::Encode(body.ToBytes());
    return frame && SendRaw(*frame);
}

bool ClientLink::SendRaw(std::span<const std::uint8_t> bytes) {
    // The locked pointer keeps the peer alive until the write returns.
    const std::shared_ptr<plat::net::TcpPeer> peer = peer_.lock();
    return peer && peer->Write(bytes);
}

void ClientLink::Close() {
    if (const std::shared_ptr<plat::net::TcpPeer> peer = peer_.lock()) {
        peer->Close();
    }
}

} // namespace bingo::server
