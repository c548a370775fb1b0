/*
 * Compresses and expands bytes through the platform's gzip, with text versions on top. These go
 * through the byte functions, so the handling of empty data and the size limit hold for them too.
 */
#include "data/net/CompressTool.h"

#include "data/common/Utf8Text.h"
#include "platform/io/Gzip.h"

namespace bingo {

std::optional<std::vector<std::uint8_t>>
CompressTool::CompressBytes(std::span<const std::uint8_t> data) const {
    // Empty input skips gzip, so not even a header is produced; DeCompressBytes mirrors this, and
    // empty data survives the round trip.
    if (data.empty()) {
        return std::vector<std::uint8_t>();
    }
    return plat::Gzip::Compress(data);
}

std::optional<std::vector<std::uint8_t>>
CompressTool::DeCompressBytes(std::span<const std::uint8_t> data) const {
    if (data.empty()) {
        return std::vector<std::uint8_t>();
    }
    return plat::Gzip::Decompress(data, kMaxDecompressedBytes);
}

std::optional<std::vector<std::uint8_t>> CompressTool::CompressString(std::string_view text) const {
    // Views the characters as bytes without copying them.
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
    return CompressBytes(std::span(first, text.size()));
}

std::optional<std::string> CompressTool::DeCompressString(std::span<const std::uint8_t> data) const {
    const std::optional<std::vector<std::uint8_t>> bytes = DeCompressBytes(data);
    if (!bytes) {
        return std::nullopt;
    }
    return Utf8Text::Decode(*bytes);
}

} // namespace bingo
