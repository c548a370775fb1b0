/*
 * Fixes the byte layout of ByteBuffer and its behaviour at the edges: full counts, missing data,
 * ill-formed text and use after closing. A table of write calls with their expected bytes settles
 * the encoding, and the later tests write with one buffer and read with a second one built over
 * the bytes of the first. A buffer made without data is a writer and one made over bytes is a
 * reader; each throws std::logic_error when used as the other. The format carries no type marks,
 * so reads have to follow the order of the writes.
 */
#include "data/common/ByteBuffer.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One row of the encoding table. The name becomes the suffix of the generated test's name, so
// GoogleTest needs it unique and made of letters, digits or underscores.
struct EncodingCase {
    const char* name;
    // A function rather than a value, so that one row can pick the typed write call or make
    // several calls in a row.
    std::function<void(ByteBuffer&)> write;
    Bytes expected;
};

class ByteBufferEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ByteBufferEncodingTest, WritesTheExactBytes) {
    ByteBuffer buffer;
    GetParam().write(buffer);
    EXPECT_EQ(buffer.ToBytes(), GetParam().expected);
}

// Integers go out low byte first but floating-point values high byte first: the int 1 gives 01 00
// 00 00, while 1.0F, whose bits are 0x3F800000, gives 3F 80 00 00. Strings and byte runs start
// with a two-byte count, low byte first, of bytes and not characters: U+00E9 is one character but
// counts 2.
INSTANTIATE_TEST_SUITE_P(
    Examples, ByteBufferEncodingTest,
    ::testing::Values(
        EncodingCase{"Byte", [](ByteBuffer& b) { b.WriteByte(0xAB); }, {0xAB}},
        EncodingCase{"IntOne", [](ByteBuffer& b) { b.WriteInt(1); }, {0x01, 0x00, 0x00, 0x00}},
        EncodingCase{"IntMinusTwo", [](ByteBuffer& b) { b.WriteInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        EncodingCase{"UInt", [](ByteBuffer& b) { b.WriteUInt(0x01020304U); }, {0x04, 0x03, 0x02, 0x01}},
        EncodingCase{"ShortFive", [](ByteBuffer& b) { b.WriteShort(5); }, {0x05, 0x00}},
        EncodingCase{"ShortMax", [](ByteBuffer& b) { b.WriteShort(0xFFFF); }, {0xFF, 0xFF}},
        EncodingCase{"LongOne", [](ByteBuffer& b) { b.WriteLong(1); }, {0x01, 0, 0, 0, 0, 0, 0, 0}},
        EncodingCase{"FloatOne", [](ByteBuffer& b) { b.WriteFloat(1.0F); }, {0x3F, 0x80, 0x00, 0x00}},
        EncodingCase{"FloatNegative", [](ByteBuffer& b) { b.WriteFloat(-2.5F); }, {0xC0, 0x20, 0x00, 0x00}},
        EncodingCase{"DoubleOne", [](ByteBuffer& b) { b.WriteDouble(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        EncodingCase{
            "StringAbc", [](ByteBuffer& b) { (void)b.WriteString("abc"); }, {0x03, 0x00, 'a', 'b', 'c'}},
        EncodingCase{"StringEmpty", [](ByteBuffer& b) { (void)b.WriteString(""); }, {0x00, 0x00}},
        EncodingCase{"StringCountsBytes",
                     [](ByteBuffer& b) { (void)b.WriteString("\u00E9"); },
                     {0x02, 0x00, 0xC3, 0xA9}},
        EncodingCase{"ByteRun",
                     [](ByteBuffer& b) {
                         (void)b.WriteBytes(Bytes{9, 8});
                     },
                     {0x02, 0x00, 9, 8}},
        EncodingCase{"Sequence",
                     [](ByteBuffer& b) {
                         // Values follow each other with no padding: two bytes for the short, one
                         // for the byte and two for the empty string's zero count make five.
                         b.WriteShort(5);
                         b.WriteByte(0);
                         (void)b.WriteString("");
                     },
                     {0x05, 0x00, 0x00, 0x00, 0x00}}),
    [](const ::testing::TestParamInfo<EncodingCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ByteBufferTest, EveryTypeReadsBackAsWritten) {
    // Holds characters of one, two, three and four UTF-8 bytes, 15 bytes in all, so a count of
    // characters instead of bytes would cut the text on reading.
    const std::string text = "Bingo \u00E9\u4E2D\U0001F600";
    const Bytes run = {0, 1, 0xFE, 0xFF};
    ByteBuffer writer;
    writer.WriteByte(0xFF);
    writer.WriteShort(0xFFFF);
    writer.WriteInt(std::numeric_limits<std::int32_t>::min());
    writer.WriteInt(std::numeric_limits<std::int32_t>::max());
    writer.WriteUInt(std::numeric_limits<std::uint32_t>::max());
    writer.WriteLong(std::numeric_limits<std::int64_t>::min());
    writer.WriteLong(-1234567890123LL);
    writer.WriteFloat(-0.0F);
    // The smallest subnormal float has a single bit set, so it is lost if the value passes through
    // any rounding or flushing to zero.
    writer.WriteFloat(std::numeric_limits<float>::denorm_min());
    writer.WriteDouble(std::numeric_limits<double>::infinity());
    writer.WriteDouble(3.141592653589793);
    ASSERT_TRUE(writer.WriteString(text));
    ASSERT_TRUE(writer.WriteBytes(run));
    const Bytes written = writer.ToBytes();

    ByteBuffer reader(written);
    EXPECT_EQ(reader.ReadByte(), 0xFF);
    EXPECT_EQ(reader.ReadShort(), 65535);
    EXPECT_EQ(reader.ReadInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.ReadInt(), std::numeric_limits<std::int32_t>::max());
    // ReadUInt is not part of the reader: the four bytes read back as the int of the same bits.
    EXPECT_EQ(reader.ReadInt(), -1);
    EXPECT_EQ(reader.ReadLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reader.ReadLong(), -1234567890123LL);
    const float negativeZero = reader.ReadFloat();
    EXPECT_EQ(negativeZero, 0.0F);
    // Negative zero compares equal to 0.0F, so only the sign bit shows that the exact bits
    // survived.
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(reader.ReadFloat(), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(reader.ReadDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(reader.ReadDouble(), 3.141592653589793);
    EXPECT_EQ(reader.ReadString(), text);
    EXPECT_EQ(reader.ReadBytes(), run);
    // Ending exactly at the length shows that the reads together consumed as many bytes as the
    // writes produced.
    EXPECT_EQ(reader.readPos(), reader.dataLength());
    EXPECT_EQ(reader.dataLength(), static_cast<std::int32_t>(written.size()));
}

TEST(ByteBufferTest, RunsOfFortyThousandBytesCountAndReadBackWhole) {
    // 40000 is 0x9C40, above the signed 16-bit maximum of 32767: a count taken as signed would
    // come out as -25536. Written low byte first, it is 40 9C.
    constexpr std::size_t kSize = 40000;
    const std::string text(kSize, 'x');
    const Bytes run(kSize, 0x5A);
    ByteBuffer writer;
    ASSERT_TRUE(writer.WriteString(text));
    ASSERT_TRUE(writer.WriteBytes(run));
    const Bytes written = writer.ToBytes();
    // Each run is its two-byte count plus its bytes: 2 * 40002 = 80004. The second count therefore
    // starts at offset 40002, which is 2 + kSize.
    ASSERT_EQ(written.size(), 2 * (2 + kSize));
    EXPECT_EQ(written[0], 0x40);
    EXPECT_EQ(written[1], 0x9C);
    EXPECT_EQ(written[2 + kSize], 0x40);
    EXPECT_EQ(written[3 + kSize], 0x9C);

    ByteBuffer reader(written);
    EXPECT_EQ(reader.ReadString(), text);
    EXPECT_EQ(reader.ReadBytes(), run);
}

TEST(ByteBufferTest, RefusesRunsThatTheCountCannotHoldAndWritesNothing) {
    ByteBuffer writer;
    writer.WriteByte(7);
    // One byte over the limit must be refused before anything is stored. A count written ahead of
    // the check would stay in the buffer and shift whatever is read after it.
    EXPECT_FALSE(writer.WriteString(std::string(ByteBuffer::kMaxRunBytes + 1, 'x')));
    EXPECT_FALSE(writer.WriteBytes(Bytes(ByteBuffer::kMaxRunBytes + 1, 0)));
    EXPECT_EQ(writer.ToBytes(), Bytes{7});
    // The position of a writer is where its next byte goes, so 1 means that neither refused run
    // moved it past the single byte 7.
    EXPECT_EQ(writer.readPos(), 1);

    // The largest run that fits is still written, and what follows it reads back intact.
    const std::string largest(ByteBuffer::kMaxRunBytes, 'y');
    ASSERT_TRUE(writer.WriteString(largest));
    writer.WriteInt(42);
    ByteBuffer reader(writer.ToBytes());
    EXPECT_EQ(reader.ReadByte(), 7);
    EXPECT_EQ(reader.ReadString(), largest);
    EXPECT_EQ(reader.ReadInt(), 42);
}

TEST(ByteBufferTest, FixedWidthReadsPastTheEndFailAndLeaveThePosition) {
    // The last two entries fail on the count itself, which has a fixed width too. A run whose
    // count is present but whose bytes are short does not throw; RunsCutShortReturnWhatRemains
    // covers that.
    const std::vector<std::pair<const char*, std::function<void(ByteBuffer&)>>> reads = {
        {"byte", [](ByteBuffer& b) { b.ReadByte(); }},
        {"short", [](ByteBuffer& b) { b.ReadShort(); }},
        {"int", [](ByteBuffer& b) { b.ReadInt(); }},
        {"long", [](ByteBuffer& b) { b.ReadLong(); }},
        {"float", [](ByteBuffer& b) { b.ReadFloat(); }},
        {"double", [](ByteBuffer& b) { b.ReadDouble(); }},
        {"string count", [](ByteBuffer& b) { b.ReadString(); }},
        {"bytes count", [](ByteBuffer& b) { b.ReadBytes(); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        ByteBuffer empty(Bytes{});
        EXPECT_THROW(read(empty), ByteBuffer::EndOfDataError);
        EXPECT_EQ(empty.readPos(), 0);
    }
    // Three bytes are one too few for an int. The failed read must not consume them, so the short
    // that follows still starts at the first byte and gives 0x0201.
    ByteBuffer almostAnInt(Bytes{1, 2, 3});
    EXPECT_THROW(almostAnInt.ReadInt(), ByteBuffer::EndOfDataError);
    EXPECT_EQ(almostAnInt.readPos(), 0);
    EXPECT_EQ(almostAnInt.ReadShort(), 0x0201);
}

TEST(ByteBufferTest, RunsCutShortReturnWhatRemains) {
    // The count promises five bytes and two are left: the read returns those two without throwing
    // and stops at the end, 2 + 2 = 4.
    ByteBuffer text(Bytes{0x05, 0x00, 'a', 'b'});
    EXPECT_EQ(text.ReadString(), "ab");
    EXPECT_EQ(text.readPos(), 4);

    ByteBuffer run(Bytes{0x05, 0x00, 9});
    EXPECT_EQ(run.ReadBytes(), Bytes{9});
    EXPECT_EQ(run.readPos(), 3);
}

TEST(ByteBufferTest, IllFormedUtf8DecodesToReplacementCharacters) {
    const std::string replacement = "\uFFFD";
    // One replacement character stands for each longest piece that could still begin a valid
    // sequence, not for each byte or each sequence. F0 9F 98 lacks only its last byte and gives
    // one, while E0 80 80 gives three because 80 may not follow E0. In the split literal the "a"
    // stands apart because the hex escape would otherwise take it as a digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\x80z", "a" + replacement + "z"},
        {"\xC3", replacement},                                     // cut short
        {"\xE0\x80\x80", replacement + replacement + replacement}, // over-long form
        {"\xED\xA0\x80", replacement + replacement + replacement}, // surrogate
        {"\xF0\x9F\x98", replacement},                             // one maximal part
        {"\xF0\x9F\x98"
         "a",
         replacement + "a"},
        {"\xFF\xC0", replacement + replacement},
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement}, // above U+10FFFF
        {"\xF0\x9F\x98\x80", "\U0001F600"},
    };
    for (const auto& [encoded, decoded] : cases) {
        ByteBuffer writer;
        ASSERT_TRUE(writer.WriteString(encoded));
        ByteBuffer reader(writer.ToBytes());
        EXPECT_EQ(reader.ReadString(), decoded) << ::testing::PrintToString(encoded);
    }
}

TEST(ByteBufferTest, NullDataMakesAWriter) {
    // A null pointer counts as no data, not as an empty reader: writing works here, whereas a
    // buffer over an empty vector is a reader and throws EndOfDataError when read.
    ByteBuffer buffer(std::shared_ptr<const Bytes>{});
    EXPECT_EQ(buffer.dataLength(), 0);
    buffer.WriteShort(5);
    EXPECT_EQ(buffer.ToBytes(), (Bytes{5, 0}));
}

TEST(ByteBufferTest, ReadsTheCallersBytesWithoutCopying) {
    const auto shared = std::make_shared<const Bytes>(Bytes{1, 0, 0, 0});
    ByteBuffer reader(shared);
    // One owner is the local pointer and the other is the buffer; a buffer that had copied the
    // bytes would leave the count at 1.
    EXPECT_EQ(shared.use_count(), 2);
    EXPECT_EQ(reader.ReadInt(), 1);
}

TEST(ByteBufferTest, ToBytesRepeatsAndLaterWritesAppend) {
    ByteBuffer writer;
    writer.WriteByte(1);
    const Bytes first = writer.ToBytes();
    // ToBytes leaves the writer as it was, unlike TakeBytes, so it can be called between writes.
    EXPECT_EQ(writer.ToBytes(), first);
    writer.WriteByte(2);
    EXPECT_EQ(writer.ToBytes(), (Bytes{1, 2}));
    writer.Flush();
    // Flush neither drops the two bytes nor moves the position.
    EXPECT_EQ(writer.readPos(), 2);
}

TEST(ByteBufferTest, TakeBytesMovesTheBytesOutAndLeavesAnEmptyWriter) {
    ByteBuffer writer;
    // Reserving makes room without adding bytes: the result below has two bytes, not three.
    writer.Reserve(3);
    writer.WriteShort(0x0201);
    EXPECT_EQ(writer.TakeBytes(), (Bytes{1, 2}));
    EXPECT_EQ(writer.readPos(), 0);
    EXPECT_TRUE(writer.ToBytes().empty());
    writer.WriteByte(3);
    EXPECT_EQ(writer.TakeBytes(), Bytes{3});
    // Taking the bytes is for writers only; a reader refuses even though it holds data.
    EXPECT_THROW((void)ByteBuffer(Bytes{1}).TakeBytes(), std::logic_error);
}

TEST(ByteBufferTest, ResetMovesThePositionBackToTheStart) {
    ByteBuffer reader(Bytes{7, 8});
    EXPECT_EQ(reader.ReadByte(), 7);
    reader.Reset();
    EXPECT_EQ(reader.ReadShort(), 0x0807);

    ByteBuffer writer;
    writer.WriteShort(0x0201);
    writer.Reset();
    // Reset moves the position but does not cut the data, so this write replaces the first byte,
    // 1, and the second byte, 2, stays: the result is 9, 2.
    writer.WriteByte(9);
    EXPECT_EQ(writer.ToBytes(), (Bytes{9, 2}));
}

TEST(ByteBufferTest, ReadAllBytesTakesTheLengthLessFour) {
    // The size asked for comes from the whole length, not from what is left: 6 - 4 = 2 bytes,
    // taken from the current position 1, which leaves the position at 3.
    ByteBuffer reader(Bytes{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(reader.ReadByte(), 1);
    EXPECT_EQ(reader.ReadAllBytes(), (Bytes{2, 3}));
    EXPECT_EQ(reader.readPos(), 3);

    ByteBuffer nearEnd(Bytes{1, 2, 3, 4, 5, 6});
    (void)nearEnd.ReadInt();
    (void)nearEnd.ReadByte();
    // From position 5 the request is still for two bytes, but a single one remains, so the result
    // is cut to that one.
    EXPECT_EQ(nearEnd.ReadAllBytes(), Bytes{6});

    ByteBuffer tooShort(Bytes{1, 2, 3});
    // A length of 3 less 4 is negative, which throws std::out_of_range rather than giving an empty
    // result.
    EXPECT_THROW(tooShort.ReadAllBytes(), std::out_of_range);
}

TEST(ByteBufferTest, UsedTheWrongWayOrAfterCloseItThrows) {
    ByteBuffer reader(Bytes{1, 2});
    EXPECT_THROW(reader.WriteByte(1), std::logic_error);
    EXPECT_THROW((void)reader.WriteString("a"), std::logic_error);
    EXPECT_THROW((void)reader.ToBytes(), std::logic_error);
    // The refused calls leave the reader at its start.
    EXPECT_EQ(reader.readPos(), 0);

    ByteBuffer writer;
    writer.WriteByte(1);
    EXPECT_THROW(writer.ReadByte(), std::logic_error);

    writer.Close();
    // Closing twice is allowed; only reading, writing or fetching bytes afterwards throws.
    writer.Close();
    EXPECT_THROW(writer.WriteByte(1), std::logic_error);
    EXPECT_THROW((void)writer.ToBytes(), std::logic_error);
    reader.Close();
    EXPECT_THROW(reader.ReadByte(), std::logic_error);
}

} // namespace
} // namespace bingo
