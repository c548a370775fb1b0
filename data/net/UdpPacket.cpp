/*
 * Builds outgoing datagrams and checks that received ones are complete before their fields are
 * read.
 */
#include "data/net/UdpPacket.h"

namespace bingo {

std::optional<ByteBuffer> UdpPacket::Make(int id, Kind kind, std::span<const std::uint8_t> payload) {
    // Refused rather than split, since a message has to fit one datagram.
    if (payload.size() > kMaxPayloadBytes) {
        return std::nullopt;
    }
    ByteBuffer packet;
    packet.Reserve(kHeaderBytes + payload.size());
    packet.WriteShort(static_cast<std::uint16_t>(id));
    packet.WriteByte(static_cast<std::uint8_t>(kind));
    // Below the 16-bit limit, so the run is always written.
    static_cast<void>(packet.WriteBytes(payload));
    return packet;
}

bool UdpPacket::IsWhole(std::span<const std::uint8_t> datagram) {
    constexpr std::size_t kKindAt = 2;
    constexpr std::size_t kCountAt = 3;
    if (datagram.size() <= kKindAt) {
        return false;
    }
    const auto kind = static_cast<Kind>(datagram[kKindAt]);
    if (kind != Kind::Text && kind != Kind::Bytes) {
        return true;
    }
    if (datagram.size() < kHeaderBytes) {
        return false;
    }
    // Low byte first: 0x2C, 0x01 gives 300, so the datagram needs at least 305 bytes. The size
    // check above keeps the subtraction below from wrapping; extra bytes at the end are accepted.
    const std::size_t count = datagram[kCountAt] | (static_cast<std::size_t>(datagram[kCountAt + 1]) << 8U);
    return datagram.size() - kHeaderBytes >= count;
}

} // namespace bingo
