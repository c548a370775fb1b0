/*
 * Checks both directions of Gzip: what Compress writes must come back from Decompress byte for
 * byte, and input that is damaged, cut short, followed by extra bytes or too large once unpacked
 * must give nullopt, not partial output. Most inputs are built at run time by Noise and
 * Compressed. The fixed kStandardMember does not depend on Compress, so it also shows a mistake
 * that both directions would make alike.
 */
#include "platform/io/Gzip.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(std::string_view text) {
    return {text.begin(), text.end()};
}

// The fixed seed repeats the same bytes on each run of a build. The distribution draws int because
// the standard does not allow it for byte-sized types.
Bytes Noise(std::size_t size, unsigned seed) {
    std::mt19937 generator{seed};
    std::uniform_int_distribution<int> byte{0, 255};
    Bytes bytes(size);
    for (auto& value : bytes) {
        value = static_cast<std::uint8_t>(byte(generator));
    }
    return bytes;
}

Bytes Compressed(const Bytes& data) {
    auto compressed = Gzip::Compress(data);
    EXPECT_TRUE(compressed.has_value());
    // EXPECT_TRUE lets the test go on, so a failed compression turns into an empty buffer instead
    // of an access to an empty optional.
    return compressed.value_or(Bytes{});
}

// "hello, bingo\n" as written by a standard gzip tool.
const Bytes kStandardMember{0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xcb,
                            0x48, 0xcd, 0xc9, 0xc9, 0xd7, 0x51, 0x48, 0xca, 0xcc, 0x4b, 0xcf,
                            0xe7, 0x02, 0x00, 0xd6, 0xcc, 0x11, 0xdd, 0x0d, 0x00, 0x00, 0x00};

TEST(GzipTest, RoundTripsAnyContent) {
    const Bytes cases[] = {
        {},
        FromText("{\"Code\":1,\"Msg\":\"ok\"}"),
        Bytes(200'000, 'a'),
        Noise(300'000, 7),
    };
    for (const Bytes& data : cases) {
        const Bytes compressed = Compressed(data);
        // Even empty content must yield a header; stopping here keeps the two lines below from
        // indexing a buffer that is too short.
        ASSERT_GE(compressed.size(), 2U);
        EXPECT_EQ(compressed[0], 0x1f);
        EXPECT_EQ(compressed[1], 0x8b);
        EXPECT_EQ(Gzip::Decompress(compressed), data) << "size " << data.size();
    }
}

TEST(GzipTest, ReadsStandardGzipAndConcatenatedMembers) {
    EXPECT_EQ(Gzip::Decompress(kStandardMember), FromText("hello, bingo\n"));

    Bytes twoMembers = Compressed(FromText("first "));
    const Bytes second = Compressed(FromText("second"));
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    EXPECT_EQ(Gzip::Decompress(twoMembers), FromText("first second"));
}

TEST(GzipTest, RefusesDamagedData) {
    const auto withByteFlipped = [](std::size_t index) {
        Bytes bytes = kStandardMember;
        bytes[index] ^= 0x01;
        return bytes;
    };
    const Bytes truncated(kStandardMember.begin(), kStandardMember.end() - 1);
    Bytes withTrailingBytes = kStandardMember;
    withTrailingBytes.push_back(0x00);
    const Bytes zlibWrapped{0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};

    struct Case {
        const char* name;
        Bytes data;
    };
    // Of the 33 bytes, the first 10 are the header and the last eight the checksum and then the
    // length. Index 12 therefore hits the content, 33 - 6 = 27 the checksum and 33 - 1 = 32 the
    // length.
    const Case cases[] = {
        {"empty", {}},
        {"noise", Noise(1000, 3)},
        {"magic", withByteFlipped(0)},
        {"content", withByteFlipped(12)},
        {"checksum", withByteFlipped(kStandardMember.size() - 6)},
        {"length", withByteFlipped(kStandardMember.size() - 1)},
        {"truncated", truncated},
        {"header only", Bytes(kStandardMember.begin(), kStandardMember.begin() + 10)},
        {"trailing bytes", withTrailingBytes},
        {"zlib instead of gzip", zlibWrapped},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gzip::Decompress(c.data), std::nullopt) << c.name;
    }
}

TEST(GzipTest, RefusesOutputBeyondTheCap) {
    const Bytes thousand(1000, 'z');
    const Bytes compressed = Compressed(thousand);
    EXPECT_EQ(Gzip::Decompress(compressed, 1000), thousand);
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999, and empty output
    // passes even a cap of 0.
    EXPECT_EQ(Gzip::Decompress(compressed, 999), std::nullopt);
    EXPECT_EQ(Gzip::Decompress(Compressed(Bytes{}), 0), Bytes{});
}

TEST(GzipTest, RefusesABombByDefault) {
    // One byte past the default cap. The small compressed size proves that the refusal comes from
    // the unpacked size, not from the size of the input.
    const Bytes bomb = Compressed(Bytes(Gzip::kMaxDecompressedBytes + 1, 0));
    EXPECT_LT(bomb.size(), 64U * 1024U);
    EXPECT_EQ(Gzip::Decompress(bomb), std::nullopt);
    EXPECT_TRUE(Gzip::Decompress(Compressed(Bytes(Gzip::kMaxDecompressedBytes, 0))).has_value());
}

} // namespace
} // namespace plat
