#pragma once

#include "data/net/NetFrame.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bingo {

// Cuts a received byte stream into frame bodies (see NetFrame). Frames that arrive whole are read where they
// lie; only the bytes of a frame not yet complete, or of its length alone, are kept until the next bytes
// arrive. One per connection; not thread-safe.
class FrameAssembler {
public:
    // Calls onBody(std::span<const std::uint8_t>) with each body completed by these bytes, in stream order.
    // The body lies in these bytes or in the assembler and is valid only during the call. Copies nothing but
    // a frame cut by the end of the bytes. When onBody throws, the bytes after its body are lost: the stream
    // cannot go on.
    template <typename OnBody>
    void Append(std::span<const std::uint8_t> bytes, OnBody&& onBody);

    // The bodies completed by these bytes, in stream order, each copied.
    [[nodiscard]] std::vector<std::vector<std::uint8_t>> Append(std::span<const std::uint8_t> bytes);

    // The bytes kept for the next call.
    [[nodiscard]] std::size_t BufferedBytes() const { return pending_.size(); }

private:
    // Moves bytes from the front of bytes into the kept frame until it is whole; false when they run out
    // first.
    [[nodiscard]] bool CompleteKeptFrame(std::span<const std::uint8_t>& bytes);
    // Tops the kept bytes up to wanted from the front of bytes; false when they run out first.
    [[nodiscard]] bool KeepUpTo(std::span<const std::uint8_t>& bytes, std::size_t wanted);

    // The body of the whole frame at the front of bytes, which then start after it; none when the frame
    // is not whole.
    [[nodiscard]] static std::optional<std::span<const std::uint8_t>>
    TakeFrame(std::span<const std::uint8_t>& bytes);

    std::vector<std::uint8_t> pending_;
};

template <typename OnBody>
void FrameAssembler::Append(std::span<const std::uint8_t> bytes, OnBody&& onBody) {
    if (!pending_.empty()) {
        if (!CompleteKeptFrame(bytes)) {
            return;
        }
        onBody(std::span<const std::uint8_t>(pending_).subspan(NetFrame::kLengthBytes));
        pending_.clear();
    }
    while (const std::optional<std::span<const std::uint8_t>> body = TakeFrame(bytes)) {
        onBody(*body);
    }
    pending_.assign(bytes.begin(), bytes.end());
}

inline std::optional<std::span<const std::uint8_t>>
FrameAssembler::TakeFrame(std::span<const std::uint8_t>& bytes) {
    if (bytes.size() < NetFrame::kLengthBytes) {
        return std::nullopt;
    }
    const std::size_t frameBytes =
        NetFrame::kLengthBytes + NetFrame::ReadUInt16(bytes.first<NetFrame::kLengthBytes>());
    if (bytes.size() < frameBytes) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> body =
        bytes.subspan(NetFrame::kLengthBytes, frameBytes - NetFrame::kLengthBytes);
    bytes = bytes.subspan(frameBytes);
    return body;
}

} // namespace bingo
