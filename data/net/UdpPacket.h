#pragma once

#include "data/common/ByteBuffer.h"
#include "platform/net/UdpSocket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace bingo {

// The datagrams of the datagram client, both directions: the message id (u16), the kind byte and, for a
// text or bytes, a u16 count followed by that many bytes. No checksum, sequence or acknowledgement.
class UdpPacket {
public:
    enum class Kind : std::uint8_t { Text = 1, Bytes = 2 };

    // Id, kind and count.
    static constexpr std::size_t kHeaderBytes = 5;
    // The most payload bytes that go out in one datagram (below the 16-bit count's limit).
    static constexpr std::size_t kMaxPayloadBytes = plat::net::UdpSocket::kMaxDatagramBytes - kHeaderBytes;

    UdpPacket() = delete;

    // The datagram of the payload; none when it has more than kMaxPayloadBytes.
    [[nodiscard]] static std::optional<ByteBuffer> Make(int id, Kind kind,
                                                        std::span<const std::uint8_t> payload);
    // Whether the datagram holds its id and kind and, for a text or bytes, its count and every byte counted.
    // Other kinds carry nothing that could be cut off.
    [[nodiscard]] static bool IsWhole(std::span<const std::uint8_t> datagram);
};

} // namespace bingo
