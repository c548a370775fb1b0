#pragma once

#include <compare>
#include <cstdint>

namespace plat {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local calendar date and time (proleptic Gregorian, years 1 to 9999) and its ticks: the count of
// 100-nanosecond intervals since 0001-01-01 00:00:00 of the same calendar. Ticks carry no time zone; they
// are the local clock's reading. Conversions from ticks keep whole milliseconds.
struct LocalDateTime {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int year = 1;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to DaysInMonth
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    [[nodiscard]] static bool IsLeapYear(int year);
    // Throws std::out_of_range for a month outside 1 to 12.
    [[nodiscard]] static int DaysInMonth(int year, int month);

    // Throws std::out_of_range for ticks outside [0, kMaxTicks].
    [[nodiscard]] static LocalDateTime FromTicks(std::int64_t ticks);
    // Throws std::out_of_range when a field is outside its range.
    [[nodiscard]] std::int64_t ToTicks() const;

    [[nodiscard]] DayOfWeek dayOfWeek() const;
    // The same day at 00:00:00.000.
    [[nodiscard]] LocalDateTime Date() const;

    // Calendar arithmetic through ticks; fractions are rounded to whole milliseconds. Throws
    // std::out_of_range when the result leaves the calendar.
    [[nodiscard]] LocalDateTime AddTicks(std::int64_t ticks) const;
    [[nodiscard]] LocalDateTime AddDays(double days) const;
    [[nodiscard]] LocalDateTime AddHours(double hours) const;
    [[nodiscard]] LocalDateTime AddMinutes(double minutes) const;
    [[nodiscard]] LocalDateTime AddSeconds(double seconds) const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

} // namespace plat
