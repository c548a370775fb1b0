/*
 * Compares the text that JsonWriter produces with expected strings. A table of labelled values
 * covers the Spaced style, from nested containers and escapes to the limits of integers and
 * floats, and a single test covers Compact.
 */
#include "toolkit/base/JsonWriter.h"

#include "toolkit/base/JsonValue.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace bingo {
namespace {

// One row of the table. The label becomes part of the test name, so it has to be unique and made
// of letters, digits or underscores.
struct WriterCase {
    const char* label;
    JsonValue value;
    std::string spaced;
};

class JsonWriterGolden : public testing::TestWithParam<WriterCase> {};

TEST_P(JsonWriterGolden, WritesTheGameTextForm) {
    EXPECT_EQ(JsonWriter::Write(GetParam().value, JsonWriter::Style::Spaced), GetParam().spaced);
}

// JSON has no notation for NaN or infinity; the table expects null for both.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Spaced puts a space after a comma but none after a colon. Integers keep all their digits up to
// both ends of the 64-bit range, while floats are rounded to fifteen significant digits:
// 123456789012345.6 gives 123456789012346. A whole float loses its point (3.0 gives 3), but
// negative zero keeps it. 0.0001 is still written plainly and 0.00001 becomes 1E-05. The control
// character case passes its length, 7, because the text ends in a zero byte that a plain C string
// would drop.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonWriterGolden,
    testing::Values(
        WriterCase{"ObjectOfTwo", JsonObject{{"a", 1}, {"b", "x"}}, R"({"a":1, "b":"x"})"},
        WriterCase{"KeepsInsertionOrder", JsonObject{{"z", 1}, {"a", 2}, {"m", 3}},
                   R"({"z":1, "a":2, "m":3})"},
        WriterCase{"Array", JsonArray{1, 2.5, true, false, nullptr, "t"},
                   R"([1, 2.5, true, false, null, "t"])"},
        WriterCase{"Nested", JsonObject{{"o", JsonObject{}}, {"l", JsonArray{JsonValue(JsonArray{})}}},
                   R"({"o":{}, "l":[[]]})"},
        WriterCase{"Character", JsonArray{'c'}, R"(["c"])"},
        WriterCase{"Escapes", "q\"b\\s/\b\f\n\r\t", R"("q\"b\\s/\b\f\n\r\t")"},
        WriterCase{"OtherControls", std::string("\x01|\x1f|\x7f|\0", 7), R"("\u0001|\u001f|\u007f|\u0000")"},
        WriterCase{"NonAsciiUnchanged", "\xc3\xa9\xe2\x82\xac", "\"\xc3\xa9\xe2\x82\xac\""},
        WriterCase{"EscapedKey", JsonObject{{"a\"b", 1}}, R"({"a\"b":1})"},
        WriterCase{"ThirteenDigitInteger", std::int64_t{1234567890123}, "1234567890123"},
        WriterCase{"SeventeenDigitInteger", std::int64_t{12345678901234567}, "12345678901234567"},
        WriterCase{"TenToTheSeventeen", std::int64_t{100000000000000000}, "100000000000000000"},
        WriterCase{"LargestInteger", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        WriterCase{"SmallestInteger", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        WriterCase{"Fraction", 0.1, "0.1"}, WriterCase{"NegativeFraction", -2.5, "-2.5"},
        WriterCase{"FifteenDigits", 1.0 / 3.0, "0.333333333333333"},
        WriterCase{"RoundedToFifteenDigits", 123456789012345.6, "123456789012346"},
        WriterCase{"WholeFloat", 3.0, "3"}, WriterCase{"NegativeZero", -0.0, "-0.0"},
        WriterCase{"LargeFloat", 1e17, "1E+17"}, WriterCase{"SmallFloat", 0.00001, "1E-05"},
        WriterCase{"SmallestPlainFloat", 0.0001, "0.0001"},
        WriterCase{"WidenedSingle", 0.1F, "0.100000001490116"}, WriterCase{"NotANumber", kNan, "null"},
        WriterCase{"Infinity", -kInfinity, "null"}),
    [](const testing::TestParamInfo<WriterCase>& caseInfo) { return std::string(caseInfo.param.label); });

TEST(JsonWriter, CompactStyleHasNoSpaces) {
    const JsonValue value = JsonObject{{"a", 1}, {"b", JsonArray{1, 2}}};
    EXPECT_EQ(JsonWriter::Write(value, JsonWriter::Style::Compact), R"({"a":1,"b":[1,2]})");
}

} // namespace
} // namespace bingo
