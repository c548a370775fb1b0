#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat {

// gzip (RFC 1952) of byte buffers.
class Gzip {
public:
    // Decompression stops and fails beyond this many bytes, so a tiny message cannot expand without bound.
    static constexpr std::size_t kMaxDecompressedBytes = 16 * 1024 * 1024;

    // One gzip member holding the bytes; none only when the compressor cannot be set up.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>>
    Compress(std::span<const std::uint8_t> data);

    // The bytes of one or more gzip members that fill the buffer exactly; none for data that is not gzip,
    // damaged (bad checksum or length), truncated, followed by other bytes, or larger than maxBytes.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>>
    Decompress(std::span<const std::uint8_t> gzipData, std::size_t maxBytes = kMaxDecompressedBytes);
};

} // namespace plat
