// String payloads of either flag: a payload that decodes gives well-formed text, and that text encodes to a
// payload that decodes to it again, gzipped exactly when it is long.
#include "data/common/Utf8Text.h"
#include "data/net/StringPayload.h"
#include "fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

using bingo::StringPayload;
using bingo::fuzz::Expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> payload(data, size);
    std::optional<StringPayload::Decoded> decoded;
    try {
        decoded = StringPayload::Decode(payload);
    } catch (const StringPayload::FormatError&) {
        return 0;
    }
    Expect(bingo::Utf8Text::Decode(bingo::fuzz::AsBytes(decoded->text)) == decoded->text,
           "a decoded text is not well-formed UTF-8");
    Expect(decoded->compressedBytes.has_value() == (payload[0] == StringPayload::kGzipFlag),
           "the compressed size is reported for gzip payloads only");

    const auto encoded = StringPayload::Encode(decoded->text);
    const bool gzipped = StringPayload::NeedsCompression(decoded->text);
    if (!encoded) {
        Expect(gzipped, "a short plain text has no payload");
        return 0; // its gzip is longer than a count can say
    }
    Expect(encoded->compressedBytes.has_value() == gzipped, "a text is gzipped unless it is short");
    const StringPayload::Decoded again = StringPayload::Decode(encoded->payload);
    Expect(again.text == decoded->text, "the text does not survive its own payload");
    Expect(again.compressedBytes == encoded->compressedBytes, "the compressed size changed on the way");
    return 0;
}
