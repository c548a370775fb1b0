#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The payload of a string message, the same in both directions: a flag byte, then for flag 0 the UTF-8 text
// as a counted string, for flag 1 the gzip of the UTF-8 text as a counted byte run (counts are unsigned
// 16-bit little-endian). Texts over CompressTool::needCompressSize UTF-16 code units are sent gzipped;
// both flags are read for a text of any length, and either text is decoded by Utf8Text.
class StringPayload {
public:
    static constexpr std::uint8_t kPlainFlag = 0;
    static constexpr std::uint8_t kGzipFlag = 1;

    // A payload that cannot be read: no flag byte, an unknown flag, or gzip that is damaged or too large.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Encoded {
        std::vector<std::uint8_t> payload;
        std::optional<std::size_t> compressedBytes; // set when the text went gzipped
    };

    struct Decoded {
        std::string text;
        std::optional<std::size_t> compressedBytes; // set when the text came gzipped
    };

    StringPayload() = delete;

    // The length of the text in UTF-16 code units.
    [[nodiscard]] static std::size_t Utf16Length(std::string_view utf8);
    [[nodiscard]] static bool NeedsCompression(std::string_view utf8);

    // None when the text, or its gzip, is longer than a 16-bit count can say.
    [[nodiscard]] static std::optional<Encoded> Encode(std::string_view utf8);
    // Throws FormatError.
    [[nodiscard]] static Decoded Decode(std::span<const std::uint8_t> payload);
};

} // namespace bingo
