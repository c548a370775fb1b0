/*
 * Turns a text into a flagged payload and back. Encode picks the flag by the text's UTF-16 length
 * and reports failure as an empty result, while Decode follows the flag it reads and reports
 * failure by throwing.
 */
#include "data/net/StringPayload.h"

#include "data/common/ByteBuffer.h"
#include "data/net/CompressTool.h"

#include <algorithm>

namespace bingo {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; the first byte of a four-byte sequence has the
// form 11110xxx.
constexpr std::uint8_t kContinuationMask = 0xC0;
constexpr std::uint8_t kContinuationBits = 0x80;
constexpr std::uint8_t kFourByteLeadMask = 0xF8;
constexpr std::uint8_t kFourByteLeadBits = 0xF0;

} // namespace

// Counts bytes without validating the UTF-8. An "a", an "é" and an emoji take 1 + 2 + 4 bytes:
// three are not continuation bytes and one is a four-byte lead, which gives 4 units.
std::size_t StringPayload::Utf16Length(std::string_view utf8) {
    // One unit per code point, two for those beyond the basic plane (four-byte sequences).
    return static_cast<std::size_t>(std::ranges::count_if(utf8,
                                                          [](char c) {
                                                              return (static_cast<std::uint8_t>(c) &
                                                                      kContinuationMask) != kContinuationBits;
                                                          })) +
           static_cast<std::size_t>(std::ranges::count_if(utf8, [](char c) {
               return (static_cast<std::uint8_t>(c) & kFourByteLeadMask) == kFourByteLeadBits;
           }));
}

// The comparison is strict: a text of exactly needCompressSize units stays plain.
bool StringPayload::NeedsCompression(std::string_view utf8) {
    return Utf16Length(utf8) > static_cast<std::size_t>(CompressTool::needCompressSize);
}

// "hi" sent plain becomes the bytes 0, 2, 0, 'h', 'i': flag, low and high count byte, text.
std::optional<StringPayload::Encoded> StringPayload::Encode(std::string_view utf8) {
    ByteBuffer writer;
    if (!NeedsCompression(utf8)) {
        writer.WriteByte(kPlainFlag);
        // The count is in bytes but the threshold in UTF-16 units, and one unit can take three
        // bytes, so passing the threshold test does not prove that the text fits.
        if (!writer.WriteString(utf8)) {
            return std::nullopt;
        }
        return Encoded{writer.ToBytes(), std::nullopt};
    }
    const std::optional<std::vector<std::uint8_t>> compressed = CompressTool::instance().CompressString(utf8);
    writer.WriteByte(kGzipFlag);
    // Either failure discards the writer with its flag byte, so no partial payload gets out.
    if (!compressed || !writer.WriteBytes(*compressed)) {
        return std::nullopt;
    }
    return Encoded{writer.ToBytes(), compressed->size()};
}

StringPayload::Decoded StringPayload::Decode(std::span<const std::uint8_t> payload) {
    if (payload.empty()) {
        throw FormatError("string payload without its flag byte");
    }
    ByteBuffer reader(std::vector<std::uint8_t>(payload.begin(), payload.end()));
    try {
        const std::uint8_t flag = reader.ReadByte();
        if (flag == kPlainFlag) {
            return Decoded{reader.ReadString(), std::nullopt};
        }
        if (flag != kGzipFlag) {
            throw FormatError("unknown string payload flag " + std::to_string(flag));
        }
        const std::vector<std::uint8_t> compressed = reader.ReadBytes();
        std::optional<std::string> text = CompressTool::instance().DeCompressString(compressed);
        if (!text) {
            throw FormatError("gzip text of " + std::to_string(compressed.size()) +
                              " bytes is damaged or expands beyond " +
                              std::to_string(CompressTool::kMaxDecompressedBytes) + " bytes");
        }
        return Decoded{std::move(*text), compressed.size()};
    } catch (const ByteBuffer::EndOfDataError& error) {
        // Reads past the end become FormatError, the one type callers have to handle for a bad
        // payload; the FormatErrors thrown above pass this handler untouched.
        throw FormatError(std::string("string payload cut short: ") + error.what());
    }
}

} // namespace bingo
