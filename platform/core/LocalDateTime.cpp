/*
 * Converts between calendar fields and a linear tick count, and does date arithmetic on that
 * count. ToTicks checks the fields before combining days and time of day; FromTicks recovers them
 * by peeling off 400-, 100-, 4- and 1-year periods. AddTicks passes through both, and the variants
 * for larger units scale their argument to milliseconds and end in AddTicks. Both directions pick
 * their month table by the leap year rule.
 */
#include "platform/core/LocalDateTime.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace plat {
namespace {

constexpr int kMaxYear = 9999;
constexpr int kMonthsPerYear = 12;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kDaysPerWeek = 7;
constexpr std::int64_t kDaysPerYear = 365;
constexpr std::int64_t kDaysPer4Years = kDaysPerYear * 4 + 1;
// A century has 24 leap days unless its last year divides by 400: 1461 * 25 - 1 = 36524. Four of
// them plus the extra day give 146097.
constexpr std::int64_t kDaysPer100Years = kDaysPer4Years * 25 - 1;
constexpr std::int64_t kDaysPer400Years = kDaysPer100Years * 4 + 1;
constexpr std::int64_t kMillisecondsPerMinute = 60'000;
constexpr std::int64_t kMillisecondsPerHour = 60 * kMillisecondsPerMinute;
constexpr std::int64_t kMillisecondsPerDay = 24 * kMillisecondsPerHour;

// Days before the first of each month, and of the next year, in common and leap years.
constexpr std::array<int, kMonthsPerYear + 1> kDaysBeforeMonth{0,   31,  59,  90,  120, 151, 181,
                                                               212, 243, 273, 304, 334, 365};
constexpr std::array<int, kMonthsPerYear + 1> kDaysBeforeMonthLeap{0,   31,  60,  91,  121, 152, 182,
                                                                   213, 244, 274, 305, 335, 366};

const std::array<int, kMonthsPerYear + 1>& DaysBeforeMonth(int year) {
    return LocalDateTime::IsLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
}

void RequireInRange(int value, int low, int high, const char* field) {
    if (value < low || value > high) {
        throw std::out_of_range(std::string("LocalDateTime: ") + field + " " + std::to_string(value) +
                                " is outside [" + std::to_string(low) + ", " + std::to_string(high) + "]");
    }
}

std::int64_t DaysSinceEpoch(int year, int month, int day) {
    const std::int64_t y = year - 1;
    // Adds the leap days of the completed years, then the day within this year. For 2024-03-01, y
    // is 2023: 738395 + 505 - 20 + 5 + 60 + 1 - 1 = 738945.
    return y * kDaysPerYear + y / 4 - y / 100 + y / 400 + DaysBeforeMonth(year)[month - 1] + day - 1;
}

LocalDateTime AddMilliseconds(const LocalDateTime& start, double milliseconds) {
    const double rounded = std::round(milliseconds);
    const double limit = static_cast<double>(LocalDateTime::kMaxTicks / LocalDateTime::kTicksPerMillisecond);
    // Written as a negated comparison so that NaN is refused too. The bound also keeps the cast
    // and the multiplication below within 64 bits.
    if (!(std::abs(rounded) <= limit)) {
        throw std::out_of_range("LocalDateTime: the added time leaves the calendar");
    }
    return start.AddTicks(static_cast<std::int64_t>(rounded) * LocalDateTime::kTicksPerMillisecond);
}

} // namespace

bool LocalDateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int LocalDateTime::DaysInMonth(int year, int month) {
    RequireInRange(month, 1, kMonthsPerYear, "month");
    const auto& before = DaysBeforeMonth(year);
    // The table's thirteenth entry, the year's length, lets December work like the other months;
    // February 2024 gives 60 - 31 = 29.
    return before[month] - before[month - 1];
}

std::int64_t LocalDateTime::ToTicks() const {
    RequireInRange(year, 1, kMaxYear, "year");
    RequireInRange(month, 1, kMonthsPerYear, "month");
    // Year and month are checked first because the day's upper limit depends on both.
    RequireInRange(day, 1, DaysInMonth(year, month), "day");
    RequireInRange(hour, 0, kHoursPerDay - 1, "hour");
    RequireInRange(minute, 0, kMinutesPerHour - 1, "minute");
    RequireInRange(second, 0, kSecondsPerMinute - 1, "second");
    RequireInRange(millisecond, 0, kMillisecondsPerSecond - 1, "millisecond");
    return DaysSinceEpoch(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
           second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

LocalDateTime LocalDateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) {
        throw std::out_of_range("LocalDateTime: ticks " + std::to_string(ticks) +
                                " are outside the calendar");
    }
    std::int64_t days = ticks / kTicksPerDay;
    const std::int64_t periods400 = days / kDaysPer400Years;
    days -= periods400 * kDaysPer400Years;
    // The fourth century is a day longer than the divisor, so day 146096 divides to 4 and has to
    // go back to index 3.
    std::int64_t periods100 = days / kDaysPer100Years;
    if (periods100 == 4) { // the last day of a 400-year period
        periods100 = 3;
    }
    days -= periods100 * kDaysPer100Years;
    const std::int64_t periods4 = days / kDaysPer4Years;
    days -= periods4 * kDaysPer4Years;
    std::int64_t years = days / kDaysPerYear;
    if (years == 4) { // the last day of a leap year
        years = 3;
    }
    days -= years * kDaysPerYear;

    LocalDateTime result;
    result.year = static_cast<int>(periods400 * 400 + periods100 * 100 + periods4 * 4 + years + 1);
    const auto& before = DaysBeforeMonth(result.year);
    result.month = 1;
    // Stops at December at the latest, since days is below the table's last entry. In a leap year,
    // days = 60 passes 31 and 60 and stops before 91: month 3, day 1.
    while (days >= before[result.month]) {
        ++result.month;
    }
    result.day = static_cast<int>(days - before[result.month - 1] + 1);
    const std::int64_t timeOfDay = ticks % kTicksPerDay;
    result.hour = static_cast<int>(timeOfDay / kTicksPerHour);
    result.minute = static_cast<int>(timeOfDay / kTicksPerMinute % kMinutesPerHour);
    result.second = static_cast<int>(timeOfDay / kTicksPerSecond % kSecondsPerMinute);
    // Ticks below a millisecond are dropped, so AddTicks(9999) returns an equal value.
    result.millisecond = static_cast<int>(timeOfDay / kTicksPerMillisecond % kMillisecondsPerSecond);
    return result;
}

// Day 0 plus 1 gives 1, which is Monday in an enum that starts with Sunday = 0.
DayOfWeek LocalDateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((DaysSinceEpoch(year, month, day) + 1) % kDaysPerWeek);
}

LocalDateTime LocalDateTime::Date() const {
    return LocalDateTime{year, month, day, 0, 0, 0, 0};
}

LocalDateTime LocalDateTime::AddTicks(std::int64_t ticks) const {
    const std::int64_t start = ToTicks();
    // Compares with the room left on either side instead of adding first, so that a large value
    // cannot overflow the sum.
    if ((ticks > 0 && ticks > kMaxTicks - start) || (ticks < 0 && ticks < -start)) {
        throw std::out_of_range("LocalDateTime: the added time leaves the calendar");
    }
    return FromTicks(start + ticks);
}

// A day is a flat 24 hours, with no daylight saving shift: 0.5 adds 43,200,000 milliseconds.
LocalDateTime LocalDateTime::AddDays(double days) const {
    return AddMilliseconds(*this, days * static_cast<double>(kMillisecondsPerDay));
}

LocalDateTime LocalDateTime::AddHours(double hours) const {
    return AddMilliseconds(*this, hours * static_cast<double>(kMillisecondsPerHour));
}

LocalDateTime LocalDateTime::AddMinutes(double minutes) const {
    return AddMilliseconds(*this, minutes * static_cast<double>(kMillisecondsPerMinute));
}

LocalDateTime LocalDateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(*this, seconds * kMillisecondsPerSecond);
}

} // namespace plat
