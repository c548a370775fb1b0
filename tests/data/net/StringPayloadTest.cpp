/*
 * Checks the string payload in both directions: a flag byte, then either counted plain text or
 * gzip. Encode chooses the form by the UTF-16 length, with 1024 units as the last plain length.
 * Decode goes by the flag, replaces ill-formed UTF-8 and throws FormatError on what it cannot
 * read. CompressTool's own round trip is checked at the end.
 */
#include "data/net/StringPayload.h"

#include "PayloadBytes.h"
#include "data/common/ByteBuffer.h"
#include "data/net/CompressTool.h"
#include "platform/io/Gzip.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;

std::string Repeat(std::string_view unit, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += unit;
    }
    return text;
}

struct BoundaryCase {
    const char* name;
    std::string text;
    // Neither bytes nor characters: 1024 two-byte letters are 2048 bytes and 1024 units, while 512
    // emoji are also 2048 bytes and 1024 units.
    std::size_t utf16Units;
    std::uint8_t flag;
};

TEST(StringPayloadTest, TextsRoundTripPlainUpToTheLimitAndGzippedBeyond) {
    const std::string emoji = "\xF0\x9F\x8E\xB1"; // beyond the basic plane: two UTF-16 units
    const std::vector<BoundaryCase> cases = {
        {"empty", "", 0, StringPayload::kPlainFlag},
        {"ascii at the limit", std::string(1024, 'a'), 1024, StringPayload::kPlainFlag},
        {"ascii past the limit", std::string(1025, 'a'), 1025, StringPayload::kGzipFlag},
        {"two-byte letters at the limit", Repeat("\xC3\xA9", 1024), 1024, StringPayload::kPlainFlag},
        {"two-byte letters past the limit", Repeat("\xC3\xA9", 1025), 1025, StringPayload::kGzipFlag},
        {"surrogate pairs at the limit", Repeat(emoji, 512), 1024, StringPayload::kPlainFlag},
        {"surrogate pairs past the limit", Repeat(emoji, 512) + "a", 1025, StringPayload::kGzipFlag},
    };
    for (const BoundaryCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(StringPayload::Utf16Length(entry.text), entry.utf16Units);
        const std::optional<StringPayload::Encoded> encoded = StringPayload::Encode(entry.text);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(encoded->payload.front(), entry.flag);
        EXPECT_EQ(encoded->compressedBytes.has_value(), entry.flag == StringPayload::kGzipFlag);

        const StringPayload::Decoded decoded = StringPayload::Decode(encoded->payload);
        EXPECT_EQ(decoded.text, entry.text);
        EXPECT_EQ(decoded.compressedBytes, encoded->compressedBytes);
    }
}

TEST(StringPayloadTest, PlainPayloadIsTheCountedText) {
    // Flag 0, the count 2 as a little-endian 16-bit number, then the two letters without a
    // terminator.
    EXPECT_THAT(StringPayload::Encode("ab").value().payload, ElementsAre(0x00, 0x02, 0x00, 'a', 'b'));
}

TEST(StringPayloadTest, EitherFlagIsReadForATextOfAnyLength) {
    // Encode would leave two letters plain, so this payload is built by hand: the reader must not
    // infer the form from the length.
    const Bytes gzip = plat::Gzip::Compress(Bytes{'h', 'i'}).value();
    EXPECT_EQ(StringPayload::Decode(GzipPayload(gzip)).text, "hi");
    const Bytes longPlain = StringPayload::Encode(std::string(1000, 'z')).value().payload;
    EXPECT_EQ(StringPayload::Decode(longPlain).text, std::string(1000, 'z'));
}

TEST(StringPayloadTest, IllFormedUtf8IsCleanedAlikeUnderEitherFlag) {
    const std::string replacement = "\uFFFD";
    // A stray continuation byte and a cut-off lead byte give one U+FFFD each. The encoded
    // surrogate gives three, one for each byte, because A0 may not follow ED. The last row is well
    // formed and passes unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\x80z", "a" + replacement + "z"},
        {"\xC3", replacement},                                     // cut short
        {"\xED\xA0\x80", replacement + replacement + replacement}, // surrogate
        {"\xF0\x9F\x98\x80", "\U0001F600"},
    };
    for (const auto& [sent, received] : cases) {
        SCOPED_TRACE(::testing::PrintToString(sent));
        ByteBuffer plain;
        plain.WriteByte(StringPayload::kPlainFlag);
        ASSERT_TRUE(plain.WriteString(sent));
        EXPECT_EQ(StringPayload::Decode(plain.ToBytes()).text, received);
        const Bytes gzip = plat::Gzip::Compress(Bytes(sent.begin(), sent.end())).value();
        EXPECT_EQ(StringPayload::Decode(GzipPayload(gzip)).text, received);
    }
}

TEST(StringPayloadTest, UnreadablePayloadsAreRefused) {
    // The row beyond the cap is valid gzip and fails by its expanded size, one byte over. In the
    // last row the 5 is just half of the two-byte count.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"no flag byte", Bytes{}},
        {"unknown flag", Bytes{0x02, 0x02, 0x00, 'a', 'b'}},
        {"damaged gzip", GzipPayload(Bytes{0x1F, 0x8B, 0x08, 0x00, 0x01, 0x02, 0x03})},
        {"gzip that expands beyond the cap", ExpandingGzipPayload(CompressTool::kMaxDecompressedBytes + 1)},
        {"flag without a count", Bytes{0x00, 0x05}},
    };
    for (const auto& [name, payload] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)StringPayload::Decode(payload), StringPayload::FormatError);
    }
}

TEST(StringPayloadTest, TextWhoseGzipOutgrowsTheCountIsRefused) {
    // The 94 printable characters carry about 6.55 bits each, so 200000 random ones stay near
    // 164000 bytes even when compressed, far above the 65535 that a 16-bit count can state. The
    // fixed seed repeats the text on each run.
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> printable(0x21, 0x7E);
    std::string noise(200'000, ' ');
    for (char& letter : noise) {
        letter = static_cast<char>(printable(generator));
    }
    EXPECT_FALSE(StringPayload::Encode(noise));
}

TEST(CompressToolTest, EmptyStaysEmptyAndTextsRoundTrip) {
    const CompressTool& tool = CompressTool::instance();
    // Empty input gives a present but empty result in both directions, which keeps it apart from
    // the failure checked at the end.
    EXPECT_TRUE(tool.CompressString("").value().empty());
    EXPECT_EQ(tool.DeCompressString(Bytes{}).value(), "");

    const std::string text = "{\"Code\":1,\"Msg\":\"" + std::string(3000, 'q') + "\"}";
    const Bytes gzip = tool.CompressString(text).value();
    EXPECT_LT(gzip.size(), text.size());
    EXPECT_EQ(tool.DeCompressString(gzip).value(), text);
    EXPECT_FALSE(tool.DeCompressString(Bytes{1, 2, 3}));
}

} // namespace
} // namespace bingo::test
