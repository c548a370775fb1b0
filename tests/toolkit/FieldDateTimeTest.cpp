/*
 * Pins how a LocalDateTime passes through the field-driven JSON layer: alone as a value, as text
 * that must be refused, and as a member of a record. Visit lists its members through Fields(), so
 * the record tests reach the same conversion through a plain, an optional and a list member. The
 * tests share no state and need no order.
 */
#include "platform/core/LocalDateTime.h"
#include "toolkit/base/Field.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::LocalDateTime;

struct Visit {
    LocalDateTime at;
    std::optional<LocalDateTime> left;
    std::vector<LocalDateTime> history;

    bool operator==(const Visit&) const = default;

    // The order of this tuple is the key order in the written text, so a change here also changes
    // the literal in the nesting test.
    static constexpr auto Fields() {
        return std::tuple{Field("at", &Visit::at), Field("left", &Visit::left),
                          Field("history", &Visit::history)};
    }
};

struct WrittenCase {
    LocalDateTime value;
    const char* text;
};

class DateTimeFieldWriting : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(DateTimeFieldWriting, WritesIsoTextAndReadsItBack) {
    const WrittenCase& sample = GetParam();
    const JsonValue written = FieldJson::Write(sample.value);
    EXPECT_EQ(written, JsonValue(sample.text));
    EXPECT_EQ(FieldJson::Read<LocalDateTime>(written), sample.value);
}

// The fraction loses trailing zeros but keeps leading ones: 500 ms is written as .5, 7 ms as .007,
// and 0 ms leaves out the point as well.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateTimeFieldWriting,
    ::testing::Values(WrittenCase{LocalDateTime{}, "0001-01-01T00:00:00"},
                      WrittenCase{{2019, 7, 25, 9, 5, 3}, "2019-07-25T09:05:03"},
                      WrittenCase{{2019, 7, 25, 9, 5, 3, 500}, "2019-07-25T09:05:03.5"},
                      WrittenCase{{2020, 2, 29, 23, 59, 59, 7}, "2020-02-29T23:59:59.007"},
                      WrittenCase{{9999, 12, 31, 23, 59, 59, 999}, "9999-12-31T23:59:59.999"}));

// Extra digits are cut off, not rounded: .9999 stays at 999 ms, where rounding would carry into
// the next second.
TEST(DateTimeField, ReadsLongerFractionsToWholeMilliseconds) {
    EXPECT_EQ(FieldJson::Read<LocalDateTime>(JsonValue("2019-07-25T10:00:00.1234567")),
              (LocalDateTime{2019, 7, 25, 10, 0, 0, 123}));
    EXPECT_EQ(FieldJson::Read<LocalDateTime>(JsonValue("2019-07-25T10:00:00.9999")),
              (LocalDateTime{2019, 7, 25, 10, 0, 0, 999}));
}

TEST(DateTimeField, RefusesTextThatIsNoLocalDateTime) {
    // Seven fraction digits are read above, while the eight here are refused. 2019 is no leap
    // year, so 29 February fails, though the same day of 2020 is written and read above.
    for (const char* text :
         {"", "2019-07-25", "2019-07-25 10:00:00", "2019-7-25T10:00:00", "2019-07-25T10:00:00Z",
          "2019-07-25T10:00:00+08:00", "2019-07-25T10:00:00.", "2019-07-25T10:00:00.12345678",
          "2019-02-29T10:00:00", "2019-07-25T24:00:00", "0000-01-01T00:00:00", "2019-07-25T10:00:00.1x"}) {
        EXPECT_THROW(static_cast<void>(FieldJson::Read<LocalDateTime>(JsonValue(text))), JsonError) << text;
    }
    EXPECT_THROW(static_cast<void>(FieldJson::Read<LocalDateTime>(JsonValue(637000000000000000))), JsonError);
}

TEST(DateTimeField, NestsInRecordsOptionalsAndLists) {
    // Parts left out of the braces count as zero, so {2019, 7, 25, 8} is written as 08:00:00.
    const Visit visit{{2019, 7, 25, 8}, std::nullopt, {{2019, 7, 24}, {2019, 7, 23, 12, 30}}};
    const std::string json = MiniJsonExtensions::NewToJson(visit);
    EXPECT_EQ(json, R"({"at":"2019-07-25T08:00:00","left":null,)"
                    R"("history":["2019-07-24T00:00:00","2019-07-23T12:30:00"]})");
    EXPECT_EQ(MiniJsonExtensions::NewDecodeJosn<Visit>(json), visit);
}

TEST(DateTimeField, AnAbsentKeyKeepsTheDefaultAndABadValueNamesItsField) {
    EXPECT_EQ(MiniJsonExtensions::NewDecodeJosn<Visit>("{}")->at, LocalDateTime{});
    try {
        static_cast<void>(MiniJsonExtensions::NewDecodeJosn<Visit>(R"({"at":"yesterday"})"));
        FAIL() << "a bad date-time was read";
    } catch (const JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("at: "), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace bingo
