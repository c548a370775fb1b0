#pragma once

#include "data/net/NetFrame.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bingo {

// The body of a frame: the message id as an unsigned 16-bit little-endian number, then the payload.
struct MessageBody {
    // A body read where it lies: its id, and its payload within the body's bytes.
    struct View {
        std::uint16_t id = 0;
        std::span<const std::uint8_t> payload;
    };

    static constexpr std::size_t kIdBytes = 2;

    std::uint16_t id = 0;
    std::vector<std::uint8_t> payload;

    // None for a body too short to hold an id. Copies nothing: the view is valid while the body's bytes are.
    [[nodiscard]] static constexpr std::optional<View> ParseView(std::span<const std::uint8_t> body) {
        if (body.size() < kIdBytes) {
            return std::nullopt;
        }
        return View{NetFrame::ReadUInt16(body.first<kIdBytes>()), body.subspan(kIdBytes)};
    }
    // As ParseView, with the payload copied: one allocation, none for an empty payload.
    [[nodiscard]] static std::optional<MessageBody> Parse(std::span<const std::uint8_t> body);

    [[nodiscard]] std::vector<std::uint8_t> ToBytes() const;

    bool operator==(const MessageBody&) const = default;
};

} // namespace bingo
