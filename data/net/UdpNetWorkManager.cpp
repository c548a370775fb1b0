/*
 * Sends texts and byte runs as single datagrams and hands each received text to the handler
 * registered for its id. Init must succeed before anything is sent; until then sends are dropped
 * and Update does nothing. Incoming data goes from the client through OnReveMessage, which reads
 * the kind, to BoradCastStringMessage, which looks up the handler.
 */
#include "data/net/UdpNetWorkManager.h"

#include "data/net/StringPayload.h"
#include "framework/GuardedCall.h"
#include "framework/Util.h"
#include "platform/device/NetworkInterfaces.h"

#include <utility>

namespace bingo {
namespace {

// A view, not a copy: it is valid only as long as the text it was made from.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

void UdpNetWorkManager::Init(const std::string& ip, int serverPort, int localPort) {
    SendheartBetIntervalTime = heartBeatTime;
    nowCheckNetIntervalTime = checkNetworkRate;
    isCheckHeart = true;
    // The former client goes before the new one starts, so the two never exist side by side.
    client.reset();
    auto started = std::make_unique<MyUdpClient>();
    started->Init(ip, serverPort, localPort);
    started->onReceveData = [this](int id, ByteBuffer& buffer) { OnReveMessage(id, buffer); };
    // Stored only once it has started and has its callback. If its Init throws, client stays empty
    // and later sends are dropped.
    client = std::move(started);
}

void UdpNetWorkManager::AddStringEvent(int id, const StringHandler& handler) {
    // To replace a handler, call RemoveStringEvent first; a second add for the same id changes
    // nothing.
    stringMesageEvent.try_emplace(id, handler);
}

void UdpNetWorkManager::RemoveStringEvent(int id) {
    stringMesageEvent.erase(id);
}

void UdpNetWorkManager::SendMessage(int id, std::string_view text) {
    // Dropped without a log or a result, so the caller cannot tell that nothing went out.
    if (!CanSend()) {
        return;
    }
    // Built before the log line, so a text that is too long is never logged as sent.
    const std::optional<ByteBuffer> packet = Packet(id, UdpPacket::Kind::Text, BytesOf(text));
    if (!packet) {
        return;
    }
    // The length logged is in UTF-16 units, not bytes: "é" counts 1 here although it fills two
    // bytes of the datagram.
    Util::LogWarning(" ----->>>>send data to server id:" + std::to_string(id) + " length:" +
                     std::to_string(StringPayload::Utf16Length(text)) + "  content:" + std::string(text));
    client->SendMessage(*packet);
}

void UdpNetWorkManager::SendMessage(int id, std::span<const std::uint8_t> bytes) {
    if (!CanSend()) {
        return;
    }
    const std::optional<ByteBuffer> packet = Packet(id, UdpPacket::Kind::Bytes, bytes);
    if (!packet) {
        return;
    }
    Util::LogWarning("----->>>>send binary data to server id:" + std::to_string(id) +
                     " length:" + std::to_string(bytes.size()));
    client->SendMessage(*packet);
}

void UdpNetWorkManager::OnReveMessage(int id, ByteBuffer& buffer) {
    // This read also moves the buffer on to the count, where ReadString has to start.
    if (static_cast<UdpPacket::Kind>(buffer.ReadByte()) != UdpPacket::Kind::Text) {
        return;
    }
    const std::string text = buffer.ReadString();
    Util::LogWarning("recive string message <<<<<<------- id:" + std::to_string(id) + "  content:" + text);
    BoradCastStringMessage(id, text);
}

void UdpNetWorkManager::BoradCastStringMessage(int id, const std::string& text) {
    const auto entry = stringMesageEvent.find(id);
    if (entry == stringMesageEvent.end()) {
        return;
    }
    // Erasing the empty entry also frees the id, so AddStringEvent can register a handler for it
    // again.
    if (!entry->second) {
        stringMesageEvent.erase(entry);
        return;
    }
    // A copy: the handler may remove its own entry.
    const StringHandler handler = entry->second;
    GuardedCall(handler, text);
}

void UdpNetWorkManager::InitNetworkState() {
    networkEnable = plat::NetworkInterfaces::AnyNonLoopbackUp();
}

void UdpNetWorkManager::Update() {
    if (client) {
        client->Update();
    }
}

void UdpNetWorkManager::OnDestroy() {
    if (client) {
        client->Release();
    }
}

std::optional<ByteBuffer> UdpNetWorkManager::Packet(int id, UdpPacket::Kind kind,
                                                    std::span<const std::uint8_t> payload) {
    std::optional<ByteBuffer> packet = UdpPacket::Make(id, kind, payload);
    // Logged here for both SendMessage overloads, which then simply return.
    if (!packet) {
        Util::LogError("UdpNetWorkManager: message " + std::to_string(id) + " of " +
                       std::to_string(payload.size()) + " bytes is longer than the " +
                       std::to_string(UdpPacket::kMaxPayloadBytes) +
                       " one datagram carries; nothing is sent");
    }
    return packet;
}

} // namespace bingo
