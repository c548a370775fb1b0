#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bingo {

// Cuts a received byte stream into frame bodies (see NetFrame). Bytes of a frame not yet complete, or of its
// length alone, are kept until the next bytes arrive. One per connection; not thread-safe.
class FrameAssembler {
public:
    // The bodies completed by these bytes, in stream order.
    [[nodiscard]] std::vector<std::vector<std::uint8_t>> Append(std::span<const std::uint8_t> bytes);

    // The bytes kept for the next call.
    [[nodiscard]] std::size_t BufferedBytes() const { return pending_.size(); }

private:
    std::vector<std::uint8_t> pending_;
};

} // namespace bingo
