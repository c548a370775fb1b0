/*
 * Checks decoding text into an object, writing values back as text, and the getters that read a
 * key as a given type. Decoding yields an empty optional on malformed text, and the getters accept
 * that optional, or a null table, in place of an object. The conversion tests run over one sample
 * object that is parsed on first use, with a table of keys and expected results for integers and
 * another for booleans. A missing key gives a default, whereas a value that cannot be converted
 * throws JsonError.
 */
#include "toolkit/base/MiniJsonExtensions.h"

#include "toolkit/base/JsonError.h"
#include "toolkit/base/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using MJ = MiniJsonExtensions;

TEST(DecodeJson, RefusesWhatIsNotAWholeObject) {
    // Valid JSON of another kind is refused like broken text: the top level must be an object.
    // Single quotes and a comma before the closing brace are refused too.
    for (const char* text : {"[1,2]", "\"text\"", "12", "null", "", "   ", R"({"a":)", R"({"a" 1})",
                             R"({"a":[1,2})", R"({"a":1,})", "{'a':1}"}) {
        EXPECT_FALSE(MJ::DecodeJson(text).has_value()) << text;
    }
}

TEST(DecodeJson, IgnoresTextAfterTheObject) {
    // Reading stops at the brace that closes the object, so even the stray brace after it does no
    // harm.
    const auto table = MJ::DecodeJson(R"({"a":1} trailing {)");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table, (JsonObject{{"a", 1}}));
}

TEST(DecodeJson, MapsEveryKindOfValue) {
    const auto table = MJ::DecodeJson(
        R"({"i":5, "f":2.0, "e":1E+17, "s":"\u00e9\n", "b":true, "n":null, "l":[1,"x"], "o":{"k":{}}})");
    ASSERT_TRUE(table.has_value());
    const JsonObject expected{{"i", 5},
                              {"f", 2.0},
                              {"e", 1e17},
                              {"s", "\xc3\xa9\n"},
                              {"b", true},
                              {"n", nullptr},
                              {"l", JsonArray{1, "x"}},
                              {"o", JsonObject{{"k", JsonObject{}}}}};
    EXPECT_EQ(*table, expected);
    EXPECT_EQ(table->Find("i")->Kind(), JsonKind::Integer);
    // A decimal point or an exponent makes a number a Float, even when its value is whole.
    EXPECT_EQ(table->Find("f")->Kind(), JsonKind::Float);
    EXPECT_EQ(table->Find("e")->Kind(), JsonKind::Float);
}

TEST(DecodeJson, KeepsKeyOrderAndTheLastOfRepeatedKeys) {
    const auto table = MJ::DecodeJson(R"({"z":1, "a":2, "z":3, "m":4})");
    ASSERT_TRUE(table.has_value());
    // The repeated "z" keeps its first place and takes the later value 3.
    EXPECT_EQ(MJ::ToJson(*table), R"({"z":3, "a":2, "m":4})");
}

TEST(DecodeJson, ReadsSixtyFourBitIntegersExactly) {
    const auto table = MJ::DecodeJson(
        R"({"max":9223372036854775807, "min":-9223372036854775808, "beyond":9223372036854775808})");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(MJ::GetLong(*table, "max"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(MJ::GetLong(*table, "min"), std::numeric_limits<std::int64_t>::min());
    // One above the largest 64-bit integer: the number is read as a Float instead of being
    // refused.
    EXPECT_EQ(table->Find("beyond")->Kind(), JsonKind::Float);
}

TEST(DecodeJson, RefusesNestingBeyondTheLimit) {
    const auto nested = [](std::size_t depth) {
        return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // The enclosing object counts as a level, so kMaxDepth - 1 arrays inside it reach the limit
    // exactly and one more exceeds it.
    EXPECT_TRUE(MJ::DecodeJson(nested(JsonReader::kMaxDepth - 1)).has_value());
    EXPECT_FALSE(MJ::DecodeJson(nested(JsonReader::kMaxDepth)).has_value());
}

TEST(ToJson, WritesTheDictionaryForm) {
    const JsonObject table{{"Code", 1},
                           {"Msg", JsonObject{{"Time", std::int64_t{1563984000000}}, {"Ok", false}}}};
    EXPECT_EQ(MJ::ToJson(table), R"({"Code":1, "Msg":{"Time":1563984000000, "Ok":false}})");
    EXPECT_EQ(MJ::ToJson(JsonArray{1, "a"}), R"([1, "a"])");
    EXPECT_EQ(MJ::ToJson(nullptr), "null");
}

TEST(ToJson, WrittenNumbersReadBack) {
    // The same amount as an integer and as a float. The integer is written with all its digits and
    // the float as 1E+17, and the exponent makes it read back as a Float.
    const JsonObject table{{"long", std::int64_t{100000000000000000}}, {"float", 1e17}, {"small", 1.5e-7}};
    const auto decoded = MJ::DecodeJson(MJ::ToJson(table));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, table);
}

TEST(ToJson, NegativeZeroReadsBackAsTheSameFloat) {
    const auto decoded = MJ::DecodeJson(MJ::ToJson(JsonObject{{"z", -0.0}}));
    ASSERT_TRUE(decoded.has_value());
    const double* zero = decoded->Find("z")->If<double>();
    ASSERT_NE(zero, nullptr) << "read back as a " << JsonKindName(decoded->Find("z")->Kind());
    EXPECT_EQ(*zero, 0.0);
    // Negative zero compares equal to 0.0, so the sign has to be tested separately.
    EXPECT_TRUE(std::signbit(*zero));
}

// The sample for the getter tests. Its keys are the ones named in the tables below, except
// "missing", which must stay absent.
constexpr const char* kSampleText = R"({
    "int":7, "big":3000000000, "half":2.5, "halfUp":3.5, "minusHalf":-2.5, "fraction":0.25, "zeroFloat":0.0,
    "zero":0, "text":"42", "spaced":" -17 ", "word":"4x", "plus":"+5", "upper":"TRUE", "mixed":"fAlSe",
    "true":true, "false":false, "null":null, "table":{}, "list":[]})";

// Parsed once and kept for the whole run, so pointers into the table from separate calls can be
// compared.
const JsonObject& Sample() {
    static const JsonObject table = MJ::DecodeJson(kSampleText).value();
    return table;
}

struct IntCase {
    const char* key;
    std::optional<std::int64_t> expected; // none: a conversion failure
};

class GetIntConversion : public testing::TestWithParam<IntCase> {};

// GetInt and GetLong must agree on each row, both in the results and in the failures.
TEST_P(GetIntConversion, FollowsTheConversionTable) {
    const auto& [key, expected] = GetParam();
    if (expected) {
        EXPECT_EQ(MJ::GetInt(Sample(), key), *expected);
        EXPECT_EQ(MJ::GetLong(Sample(), key), *expected);
    } else {
        EXPECT_THROW((void)MJ::GetInt(Sample(), key), JsonError);
        EXPECT_THROW((void)MJ::GetLong(Sample(), key), JsonError);
    }
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A missing key
// gives -1, but a null value gives 0. Text may have spaces around it and a sign, while "4x" fails
// as a whole instead of giving 4. "TRUE" fails here although GetBool accepts it.
INSTANTIATE_TEST_SUITE_P(Values, GetIntConversion,
                         testing::Values(IntCase{"missing", -1}, IntCase{"int", 7}, IntCase{"half", 2},
                                         IntCase{"halfUp", 4}, IntCase{"minusHalf", -2},
                                         IntCase{"fraction", 0}, IntCase{"text", 42}, IntCase{"spaced", -17},
                                         IntCase{"plus", 5}, IntCase{"true", 1}, IntCase{"false", 0},
                                         IntCase{"null", 0}, IntCase{"word", std::nullopt},
                                         IntCase{"upper", std::nullopt}, IntCase{"table", std::nullopt},
                                         IntCase{"list", std::nullopt}));

TEST(GetInt, FailsOutsideThirtyTwoBitsWhereGetLongDoesNot) {
    // 3000000000 lies above 2147483647, the largest 32-bit integer.
    EXPECT_THROW((void)MJ::GetInt(Sample(), "big"), JsonError);
    EXPECT_EQ(MJ::GetLong(Sample(), "big"), 3000000000);
    // 1E+19 is beyond the 64-bit range of about 9.22E+18, and the text "NaN" is no integer.
    const JsonObject huge = MJ::DecodeJson(R"({"f":1E+19, "nan":"NaN"})").value();
    EXPECT_THROW((void)MJ::GetLong(huge, "f"), JsonError);
    EXPECT_THROW((void)MJ::GetLong(huge, "nan"), JsonError);
}

struct BoolCase {
    const char* key;
    std::optional<bool> expected; // none: a conversion failure
};

class GetBoolConversion : public testing::TestWithParam<BoolCase> {};

TEST_P(GetBoolConversion, FollowsTheConversionTable) {
    const auto& [key, expected] = GetParam();
    if (expected) {
        // The default passed in is the opposite of the expected result, so a getter that merely
        // returned its default would fail.
        EXPECT_EQ(MJ::GetBool(Sample(), key, !*expected), *expected);
    } else {
        EXPECT_THROW((void)MJ::GetBool(Sample(), key, false), JsonError);
    }
}

// A number is true unless it is zero, so 0.25 is true even though GetInt rounds it to 0. Text must
// spell true or false in any mix of cases; "42" throws here but converts in GetInt. A null value
// is false and does not fall back to the default.
INSTANTIATE_TEST_SUITE_P(Values, GetBoolConversion,
                         testing::Values(BoolCase{"int", true}, BoolCase{"zero", false},
                                         BoolCase{"fraction", true}, BoolCase{"zeroFloat", false},
                                         BoolCase{"upper", true}, BoolCase{"mixed", false},
                                         BoolCase{"true", true}, BoolCase{"false", false},
                                         BoolCase{"null", false}, BoolCase{"text", std::nullopt},
                                         BoolCase{"table", std::nullopt}, BoolCase{"list", std::nullopt}));

TEST(GetBool, GivesTheDefaultForAMissingKeyOrTable) {
    EXPECT_TRUE(MJ::GetBool(Sample(), "missing", true));
    EXPECT_FALSE(MJ::GetBool(Sample(), "missing", false));
    EXPECT_TRUE(MJ::GetBool(nullptr, "int", true));
}

TEST(GetString, TellsMissingFromNotText) {
    // Missing keys and tables give empty text, whereas a value of another kind, including JSON
    // null, gives a null text.
    EXPECT_EQ(MJ::GetString(Sample(), "missing"), NullableText(""));
    EXPECT_EQ(MJ::GetString(nullptr, "text"), NullableText(""));
    EXPECT_EQ(MJ::GetString(Sample(), "text"), NullableText("42"));
    for (const char* key : {"int", "null", "true", "table"}) {
        EXPECT_TRUE(MJ::GetString(Sample(), key).IsNull()) << key;
    }
}

TEST(GetHashtableAndArrayList, GiveOnlyTheirOwnKind) {
    // Compares addresses: the getter points at the value inside the table and makes no copy, so
    // the result is valid only as long as the table is.
    EXPECT_EQ(MJ::GetHashtable(Sample(), "table"), Sample().Find("table")->If<JsonObject>());
    EXPECT_EQ(MJ::GetHashtable(Sample(), "list"), nullptr);
    EXPECT_EQ(MJ::GetHashtable(Sample(), "null"), nullptr);
    EXPECT_EQ(MJ::GetHashtable(Sample(), "missing"), nullptr);
    EXPECT_EQ(MJ::GetArrayList(Sample(), "list"), Sample().Find("list")->If<JsonArray>());
    EXPECT_EQ(MJ::GetArrayList(Sample(), "table"), nullptr);
    EXPECT_EQ(MJ::GetArrayList(nullptr, "list"), nullptr);
}

TEST(Getters, ReadAbsentTablesAsDefaults) {
    const std::optional<JsonObject> envelope = MJ::DecodeJson("not json");
    EXPECT_EQ(MJ::GetInt(envelope, "Code"), -1);
    // GetHashtable gives null for the absent table and GetLong accepts that null, so nested reads
    // can be chained without a check in between.
    EXPECT_EQ(MJ::GetLong(MJ::GetHashtable(envelope, "Msg"), "Time"), -1);
}

} // namespace
} // namespace bingo
