/*
 * Tests two date helpers with tables of inputs and expected results: finding the start of a week
 * and parsing text into a date. The week start is checked first on plain calendar fields, then
 * under chosen time zones, where the result is also turned back into a UTC instant. ScopedTimeZone
 * switches the zone of the whole process for each of those cases and restores it afterwards.
 */
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "toolkit/base/CommonTools.h"
#include "toolkit/base/SomeExtend.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::LocalDateTime;

// Sets the process time zone (a POSIX TZ rule, no zone database needed) for one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            // The text is copied because a later setenv may invalidate the pointer from getenv. An
            // empty optional records that TZ was not set at all, so the destructor removes it
            // again.
            previous_ = previous;
        }
        Apply(zone);
    }
    ~ScopedTimeZone() { Apply(previous_ ? previous_->c_str() : nullptr); }
    // A copy would restore the zone a second time, possibly in the middle of another scope.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    static void Apply(const char* zone) {
        if (zone != nullptr) {
            setenv("TZ", zone, 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library take over the changed TZ value for its local time conversions.
        tzset();
    }

    std::optional<std::string> previous_;
};

struct WeekStartCase {
    LocalDateTime now;
    LocalDateTime expected;
};

TEST(SomeExtendGetWeekStartTime, GivesSundayMidnightKeepingTheMilliseconds) {
    // The week begins on Sunday, and a Sunday maps to its own midnight. 1 January 2020 was a
    // Wednesday, so its week starts three days earlier, in the old year.
    const std::vector<WeekStartCase> cases{
        {{2019, 7, 28, 10, 20, 30, 250}, {2019, 7, 28, 0, 0, 0, 250}}, // a Sunday
        {{2019, 8, 3, 23, 59, 59, 0}, {2019, 7, 28, 0, 0, 0, 0}},      // the Saturday after
        {{2020, 1, 1, 12, 0, 0, 0}, {2019, 12, 29, 0, 0, 0, 0}},       // across the year
    };
    for (const auto& [now, expected] : cases) {
        EXPECT_EQ(SomeExtend::GetWeekStartTime(now), expected)
            << now.year << "-" << now.month << "-" << now.day;
    }
}

// Here now is a UTC instant, expectedLocal the week start as local clock fields, and
// expectedInstant that same moment in UTC.
struct ZoneCase {
    const char* zone;
    std::chrono::sys_seconds now;
    LocalDateTime expectedLocal;
    std::chrono::sys_seconds expectedInstant;
};

TEST(SomeExtendGetWeekStartTime, StaysAtMidnightAcrossADaylightSavingChange) {
    using namespace std::chrono;
    constexpr const char* kUtc = "UTC0";
    // Five hours behind UTC in winter, with daylight saving from the second Sunday in March to the
    // first Sunday in November.
    constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";
    const std::vector<ZoneCase> cases{
        {kUtc, sys_days{2024y / March / 12} + 14h, {2024, 3, 10}, sys_days{2024y / March / 10}},
        // Clocks went forward on Sunday 10 March at 02:00: the week began at 00:00 EST (05:00 UTC).
        {kUsEastern, sys_days{2024y / March / 12} + 14h, {2024, 3, 10}, sys_days{2024y / March / 10} + 5h},
        // Clocks went back on Sunday 3 November at 02:00: the week began at 00:00 EDT (04:00 UTC).
        {kUsEastern,
         sys_days{2024y / November / 5} + 15h,
         {2024, 11, 3},
         sys_days{2024y / November / 3} + 4h},
    };
    for (const auto& [zone, now, expectedLocal, expectedInstant] : cases) {
        // Has to live through both conversions below, since each depends on the process zone; it
        // ends with the iteration.
        const ScopedTimeZone timeZone(zone);
        const LocalDateTime local = LocalDateTime::FromTicks(plat::WallClock::ToLocalTicks(now));
        const LocalDateTime weekStart = SomeExtend::GetWeekStartTime(local);
        EXPECT_EQ(weekStart, expectedLocal) << zone;
        // The offset must be the one in force at the week start, not at now. In the March case the
        // clock shows 58 hours since Sunday midnight but only 57 have passed, so using the later
        // offset would miss by an hour.
        EXPECT_EQ(plat::WallClock::FromLocalTicks(weekStart.ToTicks()), expectedInstant) << zone;
    }
}

struct ParseCase {
    const char* text;
    LocalDateTime expected;
};

TEST(CommonToolsParseDateTime, ReadsDatesWithOptionalTimesElseGivesTheMinimum) {
    const LocalDateTime minimum{};
    // Single digit months, days and hours and surrounding spaces are accepted, and .2506 is cut to
    // 250 milliseconds rather than rounded. Impossible dates, hour 24, mixed separators, a
    // trailing dot and leftover text give the minimum, as does empty input.
    const std::vector<ParseCase> cases{
        {"2019-07-25 13:45:10", {2019, 7, 25, 13, 45, 10, 0}},
        {"2019-07-25T13:45:10.2506", {2019, 7, 25, 13, 45, 10, 250}},
        {" 2019/7/5 8:05 ", {2019, 7, 5, 8, 5, 0, 0}},
        {"2020-02-29", {2020, 2, 29}},
        {"2019-02-29", minimum},
        {"2019-07-25 24:00", minimum},
        {"2019-07/25", minimum},
        {"2019-07-25 13:45:10.", minimum},
        {"2019-07-25 13:45 pm", minimum},
        {"25.07.2019", minimum},
        {"", minimum},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(CommonTools::ParseDateTime(text), expected) << text;
    }
}

} // namespace
} // namespace bingo
