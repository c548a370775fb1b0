#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bingo {

// The body of a frame: the message id as an unsigned 16-bit little-endian number, then the payload.
struct MessageBody {
    static constexpr std::size_t kIdBytes = 2;

    std::uint16_t id = 0;
    std::vector<std::uint8_t> payload;

    // None for a body too short to hold an id.
    [[nodiscard]] static std::optional<MessageBody> Parse(std::span<const std::uint8_t> body);

    [[nodiscard]] std::vector<std::uint8_t> ToBytes() const;

    bool operator==(const MessageBody&) const = default;
};

} // namespace bingo
