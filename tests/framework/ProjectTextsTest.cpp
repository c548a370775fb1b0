/*
 * Checks the text helpers with tables of inputs and expected results: money and number formatting,
 * remaining times, time span parsing, colours, and files named by their MD5. The tests that depend
 * on the current time fix the clock to a known moment first, so their results do not change with
 * the day they run. Malformed input mostly gives a neutral value such as zero, white or an empty
 * text, and the tables spell out where that border lies.
 */
#include "framework/ProjectCommonFunction.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "tests/support/FrameworkFixture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::LocalDateTime;
using TimeSpan = ProjectCommonFunction::TimeSpan;

TEST(ProjectTextsTest, MoneyTextsGroupTheDigitsAndKeepTheSign) {
    struct Case {
        std::int64_t count;
        const char* separator;
        int group;
        const char* expected;
    };
    const Case cases[] = {
        {1234567, ",", 3, "1,234,567"},
        {123456, ",", 3, "123,456"},
        {999, ",", 3, "999"},
        {1000, ",", 3, "1,000"},
        {100, ",", 3, "100"},
        {0, ",", 3, "0"},
        {-123, ",", 3, "-123"},
        {-1234, ",", 3, "-1,234"},
        {-123456, ",", 3, "-123,456"},
        {std::numeric_limits<std::int64_t>::min(), ",", 3, "-9,223,372,036,854,775,808"},
        {1234567, ".", 2, "1.23.45.67"},
        {1234567, ",", 0, "1234567"},
        {-1234567, ",", -1, "-1234567"},
    };
    for (const auto& [count, separator, group, expected] : cases) {
        EXPECT_EQ(ProjectCommonFunction::GetMonoyString(count, separator, group), expected) << count;
    }
    // The defaults are a comma and groups of three.
    EXPECT_EQ(ProjectCommonFunction::GetMonoyString(98765), "98,765");
}

TEST(ProjectTextsTest, MoneyTextsWithHundredths) {
    struct Case {
        std::int64_t data;
        std::int64_t rate;
        const char* expected;
    };
    // The data is divided by the rate and shown with two decimals: 1205 at rate 100 gives 12.05,
    // where the 5 needs its leading zero. For -5 the whole part is 0 and carries no sign, so the
    // minus must be kept separately to give -0.05.
    const Case cases[] = {
        {12345, 100, "123.45"}, {1205, 100, "12.05"},   {123456789, 100, "1,234,567.89"},
        {5, 100, "0.05"},       {-1205, 100, "-12.05"}, {-5, 100, "-0.05"},
        {7, 1, "7.00"},
    };
    for (const auto& [data, rate, expected] : cases) {
        EXPECT_EQ(ProjectCommonFunction::GetMonoyIntString(data, rate), expected) << data;
    }
    // A rate of zero is reported as an invalid argument instead of being divided by.
    EXPECT_THROW(static_cast<void>(ProjectCommonFunction::GetMonoyIntString(5, 0)), std::invalid_argument);
}

TEST(ProjectTextsTest, FractionUnitsAndBigNumbers) {
    // The result is the fraction alone with its dot, without whole part or sign. A fraction that
    // shows as zero at the asked precision gives an empty text: 12.001 with two digits would be
    // .00.
    EXPECT_EQ(ProjectCommonFunction::GetMoneyFloatUnit(12.5, 2), ".50");
    EXPECT_EQ(ProjectCommonFunction::GetMoneyFloatUnit(12.0, 2), "");
    EXPECT_EQ(ProjectCommonFunction::GetMoneyFloatUnit(12.001, 2), "");
    EXPECT_EQ(ProjectCommonFunction::GetMoneyFloatUnit(-3.7, 1), ".7");

    struct Case {
        std::int64_t number;
        int digits;
        const char* expected;
    };
    // The units start strictly above their limits: 1000 stays plain while 1001 becomes 1.0k, and
    // 1000000 is still 1000k while 1000001 is 1.00M. Negative numbers are not shortened.
    const Case cases[] = {
        {0, 1, "0"},           {999, 1, "999"},     {1000, 1, "1000"},
        {1001, 1, "1.0k"},     {25500, 1, "25.5k"}, {1000000, 0, "1000k"},
        {1000001, 2, "1.00M"}, {-5000, 1, "-5000"}, {2500000, 1, "2.5M"},
    };
    for (const auto& [number, digits, expected] : cases) {
        EXPECT_EQ(ProjectCommonFunction::GetBigNumberString(number, digits), expected) << number;
    }
}

class RemainingTimeTest : public ::testing::Test {
protected:
    // The fixed clock is global, so the destructor has to return to the system time or later tests
    // would stay in 2019.
    RemainingTimeTest() { plat::WallClock::SetFixedNow(kNow.ToTicks()); }
    ~RemainingTimeTest() override { plat::WallClock::UseSystemNow(); }

    static constexpr LocalDateTime kNow{2019, 7, 25, 12, 0, 0, 0};
};

TEST_F(RemainingTimeTest, TheTimeLeftOfAPeriodNeverGoesBelowZero) {
    struct Case {
        TimeSpan total;
        double startedSecondsAgo;
        const char* expected;
    };
    using std::chrono::hours;
    using std::chrono::minutes;
    using std::chrono::seconds;
    // Started 1800 seconds ago, a period of 10 hours has 09:30:00 left. Part seconds are cut, not
    // rounded: 59.5 seconds left shows 59. Hours do not roll over into days, so 120 hours stay
    // 120:00:00, and a period that is already over stays at zero.
    const Case cases[] = {
        {hours(10), 1800, "09:30:00"},           {hours(12) + minutes(5) + seconds(7), 0, "12:05:07"},
        {hours(4), 4 * 3600 - 59.5, "00:00:59"}, {hours(120), 0, "120:00:00"},
        {hours(4), 4 * 3600, "00:00:00"},        {hours(4), 4 * 3600 + 5, "00:00:00"},
        {hours(4), 10 * 3600, "00:00:00"},
    };
    for (const auto& [total, ago, expected] : cases) {
        EXPECT_EQ(ProjectCommonFunction::GetSusPlusTime(total, kNow.AddSeconds(-ago)), expected) << expected;
    }
}

TEST_F(RemainingTimeTest, TheBuildTimeAgesByWholeDays) {
    // Built on 2019-07-25 at midnight, now it is noon of that day.
    EXPECT_FALSE(ProjectCommonFunction::IsLaterBuildTime(1));
    // Twelve hours count as zero whole days, which reaches a limit of 0 but not of 1. Three days
    // later the age is three and a half days, so 3 is reached and 4 is not.
    EXPECT_TRUE(ProjectCommonFunction::IsLaterBuildTime(0));
    plat::WallClock::SetFixedNow(kNow.AddDays(3).ToTicks());
    EXPECT_TRUE(ProjectCommonFunction::IsLaterBuildTime(3));
    EXPECT_FALSE(ProjectCommonFunction::IsLaterBuildTime(4));
}

TEST(ProjectTextsTest, TimeSpansParseTheStandardForm) {
    constexpr std::int64_t kSecond = LocalDateTime::kTicksPerSecond;
    constexpr std::int64_t kMinute = LocalDateTime::kTicksPerMinute;
    constexpr std::int64_t kHour = LocalDateTime::kTicksPerHour;
    constexpr std::int64_t kDay = LocalDateTime::kTicksPerDay;
    struct Case {
        const char* text;
        std::int64_t ticks;
    };
    // A lone number means days and two fields mean hours and minutes. One tick is the seventh
    // decimal of a second, so an eighth decimal is rejected. The longest accepted span is exactly
    // the largest 64-bit tick count; one tick more gives zero instead of wrapping round.
    const Case cases[] = {
        {"04:00:00", 4 * kHour},
        {"1.02:03:04", kDay + 2 * kHour + 3 * kMinute + 4 * kSecond},
        {"00:30", 30 * kMinute},
        {"3", 3 * kDay},
        {"-01:00:00", -kHour},
        {" 00:00:01.5 ", kSecond + kSecond / 2},
        {"00:00:00.0000001", 1},
        {"10675199.02:48:05.4775807", std::numeric_limits<std::int64_t>::max()},
        // Out of range, malformed or empty: zero.
        {"24:00:00", 0},
        {"00:60:00", 0},
        {"00:00:60", 0},
        {"00:00:00.12345678", 0},
        {"10675199.02:48:05.4775808", 0},
        {"10675200", 0},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"1:2:3:4", 0},
        {"01:", 0},
        {"+01:00", 0},
        {"1.", 0},
        {"00:00:00.", 0},
    };
    for (const auto& [text, ticks] : cases) {
        EXPECT_EQ(ProjectCommonFunction::StringToTimeSpan(text).count(), ticks) << "'" << text << "'";
    }
}

TEST(ProjectTextsTest, HtmlColoursAndWhiteForAnythingElse) {
    // Each pair of hex digits is divided by 255, so 87 is 135 / 255. With six digits the alpha is
    // 1.
    EXPECT_EQ(ProjectCommonFunction::HexStringToColor("#878787FF"),
              (plat::Color{135.0F / 255.0F, 135.0F / 255.0F, 135.0F / 255.0F, 1.0F}));
    EXPECT_EQ(ProjectCommonFunction::HexStringToColor("#ff000080"),
              (plat::Color{1.0F, 0.0F, 0.0F, 128.0F / 255.0F}));
    EXPECT_EQ(ProjectCommonFunction::HexStringToColor("#00FF00"), (plat::Color{0.0F, 1.0F, 0.0F, 1.0F}));
    // The last two have the right length, but contain signs that a general number parser might
    // accept inside a pair; each character must be a hex digit.
    for (const char* text : {"", "878787", "#8787", "#GG0000", "#12345", "red", "#-F-1-1", "#+1+1+1"}) {
        EXPECT_EQ(ProjectCommonFunction::HexStringToColor(text), plat::Color::white()) << text;
    }
}

class ProjectFilesTest : public FrameworkFixture {};

TEST_F(ProjectFilesTest, FilesNamedByTheirMd5AndFileVersions) {
    const std::string dir = (dataRoot_.Path() / "Shots").string() + "/";
    const std::vector<std::byte> bytes = {std::byte{'a'}, std::byte{'b'}, std::byte{'c'}};
    const std::string name = ProjectCommonFunction::WritFileDiskBuyMD5(bytes, dir, ".png");
    // This is the MD5 of "abc". The returned name leaves out the extension, although the file on
    // disk has it.
    EXPECT_EQ(name, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(std::filesystem::exists(dir + name + ".png"));
    // Missing bytes, an empty folder or an extension that would lead out of the folder all give an
    // empty name.
    EXPECT_EQ(ProjectCommonFunction::WritFileDiskBuyMD5(std::nullopt, dir, ".png"), "");
    EXPECT_EQ(ProjectCommonFunction::WritFileDiskBuyMD5(bytes, "", ".png"), "");
    EXPECT_EQ(ProjectCommonFunction::WritFileDiskBuyMD5(bytes, dir, "/../x"), "");

    const auto versioned = dataRoot_.Path() / "version.bin";
    // The version is the first eight bytes, lowest byte first: 02 01 gives 0x0102 and the final 80
    // sets the top bit. The four bytes of "tail" are ignored. The length is passed because the
    // data contains zero bytes, and the temporary stream closes at the end of the statement,
    // before the file is read.
    std::ofstream(versioned, std::ios::binary).write("\x02\x01\x00\x00\x00\x00\x00\x80tail", 12);
    EXPECT_EQ(ProjectCommonFunction::GetFileVersion(versioned.string()),
              static_cast<std::int64_t>(0x8000000000000102ULL));
    const auto shortFile = dataRoot_.Path() / "short.bin";
    // Fewer than eight bytes cannot hold a version, so the answer is -1, the same as for a file
    // that does not exist.
    std::ofstream(shortFile, std::ios::binary).write("\x01\x02", 2);
    EXPECT_EQ(ProjectCommonFunction::GetFileVersion(shortFile.string()), -1);
    EXPECT_EQ(ProjectCommonFunction::GetFileVersion((dataRoot_.Path() / "none.bin").string()), -1);
}

} // namespace
} // namespace bingo::test
