/*
 * Compares Md5::Hex with published digests and checks that it hashes raw bytes by length, without
 * stopping at a zero byte.
 */
#include "platform/core/Md5.h"

#include <array>
#include <cstddef>

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(Md5Test, MatchesTheReferenceDigests) {
    struct Case {
        const char* text;
        const char* digest;
    };
    // The test suite of RFC 1321.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The last text has 80 characters, more than one 64-byte MD5 block, so it also covers carrying
    // state from block to block.
    for (const Case& c : cases) {
        EXPECT_EQ(Md5::Hex(c.text), c.digest) << '"' << c.text << '"';
    }
}

TEST(Md5Test, HashesRawBytesIncludingZeros) {
    const std::array<std::byte, 3> bytes{std::byte{'a'}, std::byte{0}, std::byte{0xFF}};
    // The explicit length of 3 matters: without it the view would end at the zero byte and hold
    // only "a".
    const std::string viaText = Md5::Hex(std::string_view("a\0\xff", 3));
    EXPECT_EQ(Md5::Hex(bytes), viaText);
    EXPECT_NE(viaText, Md5::Hex("a"));
    EXPECT_EQ(viaText.size(), 32U);
}

} // namespace
} // namespace plat
