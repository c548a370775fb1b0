/*
 * Checks LocalDateTime against known tick counts, calendar rules and range limits. Ticks count
 * from midnight on 1 January of year 1, with 10,000 ticks to a millisecond, and the date fields
 * keep nothing finer than a millisecond. ToTicks and FromTicks are tested as inverses, and the
 * arithmetic is checked across the ends of days, months and years. Results or fields outside years
 * 1 to 9999 throw std::out_of_range.
 */
#include "platform/core/LocalDateTime.h"

#include <cstdint>
#include <stdexcept>

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(LocalDateTimeTest, TicksOfKnownDates) {
    struct Case {
        LocalDateTime date;
        std::int64_t ticks;
    };
    // A day has 864,000,000,000 ticks, so 25 July 2019, which is 737,264 days after the start,
    // gives 636,996,096,000,000,000. The last row is the final whole millisecond, 9,999 ticks
    // short of the maximum.
    const Case cases[] = {
        {{1, 1, 1}, 0},
        {{2019, 7, 25}, 636'996'096'000'000'000},
        {{1, 1, 2, 0, 0, 0, 1}, LocalDateTime::kTicksPerDay + LocalDateTime::kTicksPerMillisecond},
        {{1970, 1, 1}, 621'355'968'000'000'000},
        {{2000, 3, 1, 12, 30, 15, 250}, 630'875'106'152'500'000},
        {{9999, 12, 31, 23, 59, 59, 999}, LocalDateTime::kMaxTicks - 9'999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToTicks(), c.ticks) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        EXPECT_EQ(LocalDateTime::FromTicks(c.ticks), c.date) << c.ticks;
    }
}

TEST(LocalDateTimeTest, FromTicksKeepsWholeMilliseconds) {
    // 9,999 is the largest remainder below one millisecond, so the result shows that FromTicks
    // cuts off the rest and does not round up.
    const std::int64_t ticks = LocalDateTime{2019, 7, 25, 1, 2, 3, 4}.ToTicks() + 9'999;
    EXPECT_EQ(LocalDateTime::FromTicks(ticks), (LocalDateTime{2019, 7, 25, 1, 2, 3, 4}));
}

TEST(LocalDateTimeTest, RoundTripsTheLastDayOfLeapAndCenturyYears) {
    // The last day of a leap year is day 366, where a conversion that divides by 365 would slip
    // into the next year. The years 1900, 2000 and 2400 cover the century rule in both directions.
    for (const LocalDateTime date :
         {LocalDateTime{2000, 12, 31}, LocalDateTime{2004, 12, 31}, LocalDateTime{1900, 12, 31},
          LocalDateTime{2400, 12, 31}, LocalDateTime{2024, 2, 29}, LocalDateTime{2023, 3, 1}}) {
        EXPECT_EQ(LocalDateTime::FromTicks(date.ToTicks()), date) << date.year << "-" << date.month;
    }
}

TEST(LocalDateTimeTest, CalendarRules) {
    // Years divisible by 4 are leap years, except centuries that are not divisible by 400. So 2000
    // is one and 1900 is not.
    EXPECT_TRUE(LocalDateTime::IsLeapYear(2000));
    EXPECT_TRUE(LocalDateTime::IsLeapYear(2024));
    EXPECT_FALSE(LocalDateTime::IsLeapYear(1900));
    EXPECT_FALSE(LocalDateTime::IsLeapYear(2023));
    EXPECT_EQ(LocalDateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(LocalDateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(LocalDateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(LocalDateTime::DaysInMonth(2023, 12), 31);
    EXPECT_THROW(static_cast<void>(LocalDateTime::DaysInMonth(2023, 13)), std::out_of_range);
}

TEST(LocalDateTimeTest, DayOfWeek) {
    // Tick 0 falls on a Monday, so the weekday follows from the day count modulo 7. For 25 July
    // 2019, 737,264 leaves 3, three days after Monday.
    EXPECT_EQ((LocalDateTime{1, 1, 1}.dayOfWeek()), DayOfWeek::Monday);
    EXPECT_EQ((LocalDateTime{2019, 7, 25}.dayOfWeek()), DayOfWeek::Thursday);
    EXPECT_EQ((LocalDateTime{2000, 2, 29}.dayOfWeek()), DayOfWeek::Tuesday);
    EXPECT_EQ((LocalDateTime{2023, 12, 31}.dayOfWeek()), DayOfWeek::Sunday);
}

TEST(LocalDateTimeTest, ArithmeticCrossesMonthsAndLeapDays) {
    const LocalDateTime start{2024, 2, 28, 22, 0, 0};
    EXPECT_EQ(start.AddDays(1), (LocalDateTime{2024, 2, 29, 22, 0, 0}));
    EXPECT_EQ(start.AddHours(3), (LocalDateTime{2024, 2, 29, 1, 0, 0}));
    EXPECT_EQ(start.AddDays(2), (LocalDateTime{2024, 3, 1, 22, 0, 0}));
    // Going back 28 days from 28 February reaches 31 January, and 31 more reach 31 December of the
    // year before.
    EXPECT_EQ(start.AddDays(-59), (LocalDateTime{2023, 12, 31, 22, 0, 0}));
    EXPECT_EQ(start.AddHours(1.5), (LocalDateTime{2024, 2, 28, 23, 30, 0}));
    // 0.0004 seconds is 0.4 milliseconds, which rounds to nothing.
    EXPECT_EQ(start.AddSeconds(0.0004), start) << "rounded to whole milliseconds";
    EXPECT_EQ(start.AddMinutes(120).Date(), (LocalDateTime{2024, 2, 29}));
    EXPECT_THROW(static_cast<void>((LocalDateTime{9999, 12, 31}).AddDays(1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>((LocalDateTime{1, 1, 1}).AddTicks(-1)), std::out_of_range);
}

TEST(LocalDateTimeTest, RejectsFieldsOutsideTheCalendar) {
    for (const LocalDateTime bad :
         {LocalDateTime{0, 1, 1}, LocalDateTime{2023, 2, 29}, LocalDateTime{2023, 0, 1},
          LocalDateTime{2023, 1, 1, 24}, LocalDateTime{2023, 1, 1, 0, 60},
          LocalDateTime{2023, 1, 1, 0, 0, 0, 1000}}) {
        // A date with bad fields can be built without an error. The fields are checked when it is
        // converted to ticks.
        EXPECT_THROW(static_cast<void>(bad.ToTicks()), std::out_of_range);
    }
    EXPECT_THROW(static_cast<void>(LocalDateTime::FromTicks(-1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(LocalDateTime::FromTicks(LocalDateTime::kMaxTicks + 1)),
                 std::out_of_range);
}

} // namespace
} // namespace plat
