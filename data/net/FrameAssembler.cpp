/*
 * Hands out copies of the completed bodies, and finishes a frame cut by an earlier call by topping
 * up pending_ twice, first to its length and then to its end.
 */
#include "data/net/FrameAssembler.h"

#include <algorithm>

namespace bingo {

std::vector<std::vector<std::uint8_t>> FrameAssembler::Append(std::span<const std::uint8_t> bytes) {
    std::vector<std::vector<std::uint8_t>> bodies;
    Append(bytes,
           [&bodies](std::span<const std::uint8_t> body) { bodies.emplace_back(body.begin(), body.end()); });
    return bodies;
}

bool FrameAssembler::CompleteKeptFrame(std::span<const std::uint8_t>& bytes) {
    // Its length first, then the body the length counts.
    return KeepUpTo(bytes, NetFrame::kLengthBytes) &&
           KeepUpTo(bytes, NetFrame::kLengthBytes +
                               NetFrame::ReadUInt16(std::span(pending_).first<NetFrame::kLengthBytes>()));
}

bool FrameAssembler::KeepUpTo(std::span<const std::uint8_t>& bytes, std::size_t wanted) {
    // Zero once enough is kept, so the subtraction cannot wrap: with 5 bytes kept of a 10-byte
    // body, the length step takes nothing and the body step 12 - 5 = 7.
    const std::size_t missing = wanted - std::min(wanted, pending_.size());
    const std::span<const std::uint8_t> taken = bytes.first(std::min(missing, bytes.size()));
    pending_.insert(pending_.end(), taken.begin(), taken.end());
    bytes = bytes.subspan(taken.size());
    return pending_.size() >= wanted;
}

} // namespace bingo
