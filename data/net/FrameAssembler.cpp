#include "data/net/FrameAssembler.h"

#include "data/net/NetFrame.h"

#include <cstddef>

namespace bingo {
namespace {

constexpr unsigned kBitsPerByte = 8;

std::size_t BodyLengthAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::size_t>(bytes[offset]) |
           (static_cast<std::size_t>(bytes[offset + 1]) << kBitsPerByte);
}

} // namespace

std::vector<std::vector<std::uint8_t>> FrameAssembler::Append(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::vector<std::vector<std::uint8_t>> bodies;
    std::size_t consumed = 0;
    while (pending_.size() - consumed >= NetFrame::kLengthBytes) {
        const std::size_t bodyLength = BodyLengthAt(pending_, consumed);
        const std::size_t bodyStart = consumed + NetFrame::kLengthBytes;
        if (pending_.size() - bodyStart < bodyLength) {
            break; // the frame is not complete yet
        }
        const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(bodyStart);
        bodies.emplace_back(first, first + static_cast<std::ptrdiff_t>(bodyLength));
        consumed = bodyStart + bodyLength;
    }
    // Only the unconsumed tail stays.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(consumed));
    return bodies;
}

} // namespace bingo
