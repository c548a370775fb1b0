#include "data/net/NetFrame.h"

#include "data/common/ByteBuffer.h"

namespace bingo {

std::optional<std::vector<std::uint8_t>> NetFrame::Encode(std::span<const std::uint8_t> body) {
    if (body.size() > kMaxBodyBytes) {
        return std::nullopt;
    }
    // A byte run is exactly a 16-bit little-endian count followed by the bytes.
    ByteBuffer frame;
    if (!frame.WriteBytes(body)) {
        return std::nullopt;
    }
    return frame.ToBytes();
}

} // namespace bingo
