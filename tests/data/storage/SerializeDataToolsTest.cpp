/*
 * Checks that EncodedSize foretells exactly what WriteDataByType puts into a buffer, by running
 * both on the same type and value for each row of a table.
 */
#include "data/storage/SerializeDataTools.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

TEST(SerializeDataToolsTest, TheEncodedSizeIsWhatWriteDataByTypeWrites) {
    struct Case {
        const char* name;
        SerializeDataType type;
        SerializeValue data;
        std::optional<std::size_t> size;
    };
    const std::string longest(ByteBuffer::kMaxRunBytes, 'x');
    // Text and byte arrays start with a two-byte count, and the count is in bytes, not characters:
    // the three-letter text below takes 5 bytes in UTF-8, so 7 in all. A size of nullopt marks a
    // value that must be refused.
    const Case cases[] = {
        {"long", SerializeDataType::Long, std::int64_t{-1}, 8},
        {"double", SerializeDataType::Double, 0.25, 8},
        {"text", SerializeDataType::String, std::string("\xC3\xA9t\xC3\xA9"), 2 + 5},
        {"longest text", SerializeDataType::String, longest, 2 + longest.size()},
        {"text past the count", SerializeDataType::String, longest + "x", std::nullopt},
        {"bytes", SerializeDataType::Bytes, std::vector<std::uint8_t>{1, 2, 3}, 2 + 3},
        {"bytes past the count", SerializeDataType::Bytes, std::vector<std::uint8_t>(longest.size() + 1),
         std::nullopt},
        {"no array", SerializeDataType::Bytes, std::monostate{}, std::nullopt},
        {"another type's value", SerializeDataType::Long, 0.25, std::nullopt},
        {"none", SerializeDataType::None, std::int64_t{1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuffer buffer;
        const bool written = SerializeDataTools::WriteDataByType(buffer, c.type, c.data);

        EXPECT_EQ(SerializeDataTools::EncodedSize(c.type, c.data), c.size);
        EXPECT_EQ(written, c.size.has_value());
        // A refused value must leave the buffer empty, not half written, hence the 0 for a missing
        // size.
        EXPECT_EQ(buffer.ToBytes().size(), c.size.value_or(0));
    }
}

} // namespace
} // namespace bingo
