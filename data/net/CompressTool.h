#pragma once

#include "framework/SingleSysObj.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// gzip of message texts (payload flag 1) and its inverse. Stateless: any thread.
class CompressTool : public SingleSysObj<CompressTool> {
public:
    // Texts longer than this many UTF-16 code units are sent compressed.
    static constexpr std::int32_t needCompressSize = 1024;
    // A message text never expands beyond this; a larger result counts as a failed decompression.
    static constexpr std::size_t kMaxDecompressedBytes = 4 * 1024 * 1024;

    // One gzip member holding the bytes; empty data stays empty. None when the compressor cannot be set up.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>>
    CompressBytes(std::span<const std::uint8_t> data) const;
    // The bytes inside the gzip data; empty data stays empty. None for data that is not valid gzip or that
    // expands beyond kMaxDecompressedBytes.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>>
    DeCompressBytes(std::span<const std::uint8_t> data) const;

    [[nodiscard]] std::optional<std::vector<std::uint8_t>> CompressString(std::string_view text) const;
    // The text inside the gzip data, decoded as a plain text is (Utf8Text); none as for DeCompressBytes.
    [[nodiscard]] std::optional<std::string> DeCompressString(std::span<const std::uint8_t> data) const;
};

} // namespace bingo
