/*
 * Tests the conversion between system time points and local calendar ticks, and the replaceable
 * source of the current time. Zones are chosen by setting the TZ environment variable and calling
 * tzset, so the conversions run under known rules. Both TZ and the clock source belong to the
 * whole process, so the fixture saves the zone before each test and puts both back after it.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace plat {
namespace {

using namespace std::chrono_literals;

// Central European time with its daylight-saving rule, so that no zone database is needed.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kUtc = "UTC0";

// Builds an instant from UTC calendar fields: sys_days gives midnight UTC of the date, and the
// hours and minutes are added to it.
WallClock::TimePoint Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    const auto date = std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                                  std::chrono::day(day));
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute);
}

class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) {
            // Copied into a string because a later setenv may invalidate the pointer from getenv.
            // An empty optional means that TZ was not set at all, so TearDown unsets it.
            savedTz_ = tz;
        }
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library has to reread TZ after the variable has changed, so this comes after
        // setenv or unsetenv.
        tzset();
        WallClock::UseSystemNow();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

TEST_F(WallClockTest, UtcZoneGivesTheCalendarTicks) {
    UseZone(kUtc);
    EXPECT_EQ(WallClock::ToLocalTicks(Utc(2019, 7, 25)), 636'996'096'000'000'000);
    // 1500 ms is 15 tenths of a second; multiplying before dividing keeps the expected ticks in
    // whole numbers.
    EXPECT_EQ(WallClock::ToLocalTicks(Utc(2019, 7, 25) + 1500ms),
              636'996'096'000'000'000 + 15 * LocalDateTime::kTicksPerSecond / 10);
    EXPECT_EQ(WallClock::FromLocalTicks(636'996'096'000'000'000), Utc(2019, 7, 25));
}

TEST_F(WallClockTest, LocalZoneShiftsByItsOffsetInWinterAndSummer) {
    UseZone(kCentralEurope);
    EXPECT_EQ(LocalDateTime::FromTicks(WallClock::ToLocalTicks(Utc(2019, 1, 10, 23))),
              (LocalDateTime{2019, 1, 11, 0, 0, 0}))
        << "winter: UTC+1";
    EXPECT_EQ(LocalDateTime::FromTicks(WallClock::ToLocalTicks(Utc(2019, 7, 24, 22))),
              (LocalDateTime{2019, 7, 25, 0, 0, 0}))
        << "summer: UTC+2";
    EXPECT_EQ(WallClock::FromLocalTicks(LocalDateTime{2019, 7, 25}.ToTicks()), Utc(2019, 7, 24, 22));
}

TEST_F(WallClockTest, AnHourOfRealTimeAcrossTheSpringChangeSkipsALocalHour) {
    UseZone(kCentralEurope);
    // 2019-03-31: clocks go from 02:00 to 03:00 local.
    const auto beforeChange = WallClock::FromLocalTicks(LocalDateTime{2019, 3, 31, 1, 30}.ToTicks());
    // 01:30 local is still UTC+1, hence 00:30 UTC. An hour later it is 01:30 UTC, already under
    // UTC+2, which reads 03:30.
    EXPECT_EQ(beforeChange, Utc(2019, 3, 31, 0, 30));
    EXPECT_EQ(LocalDateTime::FromTicks(WallClock::ToLocalTicks(beforeChange + 1h)),
              (LocalDateTime{2019, 3, 31, 3, 30}));
}

TEST_F(WallClockTest, RoundTripsInBothZones) {
    for (const char* zone : {kUtc, kCentralEurope}) {
        UseZone(zone);
        // The October instant lies after the autumn change at 01:00 UTC and reads 04:00 local. A
        // time between 02:00 and 03:00 local that day occurs twice, so its ticks alone could not
        // identify the instant.
        for (const auto time : {Utc(2019, 7, 25, 13, 5) + 250ms, Utc(2020, 2, 29, 6), Utc(2019, 10, 27, 3)}) {
            EXPECT_EQ(WallClock::FromLocalTicks(WallClock::ToLocalTicks(time)), time) << zone;
        }
    }
}

TEST_F(WallClockTest, NowCanBeFixedOrStepped) {
    const std::int64_t start = LocalDateTime{2019, 7, 25, 10}.ToTicks();
    WallClock::SetFixedNow(start);
    EXPECT_EQ(WallClock::NowTicks(), start);
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2019, 7, 25, 10}));

    WallClock::SetSteppingNow(start, LocalDateTime::kTicksPerHour);
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2019, 7, 25, 10}));
    EXPECT_EQ(WallClock::Now(), (LocalDateTime{2019, 7, 25, 11}));
    // Now and NowTicks advance the same stepping clock: the reads give 10:00, 11:00 and then
    // 12:00.
    EXPECT_EQ(WallClock::NowTicks(), start + 2 * LocalDateTime::kTicksPerHour);

    UseZone(kUtc);
    WallClock::UseSystemNow();
    // Read before NowTicks so that it is a lower bound; in UTC no daylight-saving change can set
    // local ticks back in between.
    const auto before = WallClock::ToLocalTicks(std::chrono::system_clock::now());
    const auto now = WallClock::NowTicks();
    EXPECT_GE(now, before);
}

} // namespace
} // namespace plat
