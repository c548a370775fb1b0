#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bingo {

// The frame of the game-server protocol, the same in both directions: the body's length as an unsigned
// 16-bit little-endian number, then the body.
class NetFrame {
public:
    static constexpr std::size_t kLengthBytes = 2;
    static constexpr std::size_t kMaxBodyBytes = 0xFFFF;

    NetFrame() = delete;

    // The frame of the body; none when the body is longer than its length can say.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Encode(std::span<const std::uint8_t> body);

    // An unsigned 16-bit little-endian number of the protocol, such as a body length or a message id.
    [[nodiscard]] static constexpr std::uint16_t ReadUInt16(std::span<const std::uint8_t, 2> bytes) {
        return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << kBitsPerByte));
    }

private:
    static constexpr unsigned kBitsPerByte = 8;
};

} // namespace bingo
