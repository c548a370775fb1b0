/*
 * Checks the way of a log line from Util or LogManger to the console and, on a phone, to a file.
 * Lines pass a level filter, wait in a queue that each frame empties in part, and are flushed to
 * the file every two seconds. The fixture's console_ records what arrives, while RunFrames moves
 * time on by 0.125 s a frame, so 16 frames make one flush interval. File tests must set the
 * platform before Init, because the desktop writes no file.
 */
#include "framework/LogManger.h"

#include "framework/ProjectConstString.h"
#include "framework/SchudleManger.h"
#include "framework/Util.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "platform/io/FileSystem.h"
#include "tests/support/FrameworkFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using plat::LogType;

class LogMangerTest : public FrameworkFixture {
protected:
    // The fixed wall clock is shared by the whole process, so it is given back even when a test
    // fails midway.
    ~LogMangerTest() override { plat::WallClock::UseSystemNow(); }

    static std::size_t CountWithText(const plat::ConsoleCapture& console, std::string_view prefix) {
        std::size_t count = 0;
        for (const auto& entry : console.entries()) {
            count += entry.text.starts_with(prefix) ? 1 : 0;
        }
        return count;
    }
};

// One configured level and, for each of the four Util calls, whether its line must reach the
// console.
struct LevelCase {
    MyLogLevel configured;
    bool log;
    bool warning;
    bool exception;
    bool error;
};

TEST_F(LogMangerTest, UtilFiltersByTheConfiguredLevel) {
    // The levels rank Log, Warning, Exception, Error from low to high. A configured level lets
    // through itself and those above it, so Exception still shows errors but Error hides
    // exceptions.
    const LevelCase cases[] = {
        {MyLogLevel::Log, true, true, true, true},
        {MyLogLevel::Warning, false, true, true, true},
        {MyLogLevel::Exception, false, false, true, true},
        {MyLogLevel::Error, false, false, false, true},
    };
    for (const LevelCase& levelCase : cases) {
        console_.Clear();
        AppConfigs::logLevel = levelCase.configured;
        Util::Log("l");
        Util::LogWarning("w");
        Util::LogException(std::string_view("x"));
        Util::LogError("e");
        SCOPED_TRACE(ToString(levelCase.configured));
        EXPECT_EQ(console_.Count(LogType::Log), levelCase.log ? 1u : 0u);
        EXPECT_EQ(console_.Count(LogType::Warning), levelCase.warning ? 1u : 0u);
        EXPECT_EQ(console_.Count(LogType::Exception), levelCase.exception ? 1u : 0u);
        EXPECT_EQ(console_.Count(LogType::Error), levelCase.error ? 1u : 0u);
    }
}

TEST_F(LogMangerTest, ForwardsAtMostTwentyLinesPerFrameInOrder) {
    static_cast<void>(LogManger::instance());
    for (int line = 0; line < 50; ++line) {
        LogManger::Log("line " + std::to_string(line));
    }
    // At 20 lines a frame, the 50 lines need three frames: 20, 40, then the last 10.
    RunFrames(1);
    EXPECT_EQ(CountWithText(console_, "line "), 20u);
    RunFrames(1);
    EXPECT_EQ(CountWithText(console_, "line "), 40u);
    RunFrames(1);
    EXPECT_EQ(CountWithText(console_, "line "), 50u);
    EXPECT_EQ(console_.entries().back().text, "line 49");
}

TEST_F(LogMangerTest, LinePostedFromAnotherThreadAppearsInALaterFrame) {
    static_cast<void>(LogManger::instance());
    LogManger::Log("first");
    // After the join the line has surely been posted, so its absence from the console shows that
    // it waits for a frame and is not written by the worker.
    std::thread([] { LogManger::LogWarning("from a worker"); }).join();
    EXPECT_FALSE(console_.Contains(LogType::Warning, "from a worker"));
    RunFrames(1);
    ASSERT_GE(console_.entries().size(), 2u);
    EXPECT_EQ(console_.entries()[0].text, "first");
    EXPECT_EQ(console_.entries()[1].text, "from a worker");
}

TEST_F(LogMangerTest, HookThatLogsAgainDoesNotDeadlock) {
    static_cast<void>(LogManger::instance());
    // The hook runs while a line is being handed to the console. A lock held by the manager at
    // that point would block the nested Log call for good.
    const auto hook = plat::Console::AddHook([](const std::string& text, const std::string&, LogType) {
        if (text == "ping") {
            LogManger::Log("pong");
        }
    });
    LogManger::Log("ping");
    // The first frame forwards "ping"; the "pong" that it causes may have to wait for the second.
    RunFrames(2);
    EXPECT_TRUE(console_.Contains(LogType::Log, "pong"));
    plat::Console::RemoveHook(hook);
}

TEST_F(LogMangerTest, FileLineFormatAddsTheStackTraceToErrorsAndExceptions) {
    plat::WallClock::SetFixedNow(plat::LocalDateTime{2024, 3, 9, 7, 5, 2, 0}.ToTicks());
    // Errors and exceptions get the stack trace on a second line. For a warning the trace passed
    // in is dropped.
    EXPECT_EQ(LogManger::FormatFileLine("boom", "at Frame()", MyLogLevel::Exception),
              "24-03-09 07:05:02:Exception-->>>boom \r\n  StackTrace:-->at Frame()");
    EXPECT_EQ(LogManger::FormatFileLine("careful", "ignored", MyLogLevel::Warning),
              "24-03-09 07:05:02:Warning-->>>careful");
}

TEST_F(LogMangerTest, DesktopWritesNoFileAndMakesNoScheduler) {
    LogManger::instance().Init(false, MyLogLevel::Log);
    Util::LogError("not for a file");
    // Five seconds, well past the flush interval, so a file would exist by now if the desktop
    // wrote one.
    RunFrames(40);
    EXPECT_FALSE(SchudleManger::exists());
    EXPECT_FALSE(std::filesystem::exists(LogManger::logFilePath()));
}

TEST_F(LogMangerTest, PhoneFlushesFilteredLinesEveryTwoSeconds) {
    plat::PlatformProfile::Set(plat::Platform::Android);
    LogManger::instance().Init(true, MyLogLevel::Warning);
    // The console level in this fixture is Log, but the file has its own level, Warning, and must
    // leave this line out.
    Util::Log("too low for the file");
    Util::LogError("kept");
    // One second: the line is still held in memory. The next eight frames complete the two seconds
    // and bring the flush.
    RunFrames(8);
    EXPECT_FALSE(std::filesystem::exists(LogManger::logFilePath()));
    RunFrames(8);
    const auto text = plat::FileSystem::ReadAllText(LogManger::logFilePath());
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, ::testing::HasSubstr(":Error-->>>kept \r\n  StackTrace:-->"));
    EXPECT_THAT(*text, ::testing::Not(::testing::HasSubstr("too low")));
}

TEST_F(LogMangerTest, FailedFlushKeepsTheLinesAndTriesAgain) {
    plat::PlatformProfile::Set(plat::Platform::Android);
    LogManger::instance().Init(true, MyLogLevel::Error);
    // A folder in place of the file makes the append fail.
    std::filesystem::create_directories(LogManger::logFilePath());
    Util::LogError("survives");
    // 17 frames are 2.125 s, just past the first flush, which fails on the folder. Once the folder
    // is gone, the next 17 frames reach the second flush at 4 s, which must still have the line.
    RunFrames(17);
    std::filesystem::remove(LogManger::logFilePath());
    RunFrames(17);
    const auto text = plat::FileSystem::ReadAllText(LogManger::logFilePath());
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, ::testing::HasSubstr("-->>>survives"));
}

TEST_F(LogMangerTest, LogFileAboveFiveMebibytesIsEmptiedAtStart) {
    plat::PlatformProfile::Set(plat::Platform::Android);
    std::filesystem::create_directories(ProjectConstString::logPath());
    // The limit itself is allowed: a file of exactly that size keeps its length, and one byte more
    // empties it.
    for (const std::uintmax_t size : {LogManger::kMaxLogFileBytes, LogManger::kMaxLogFileBytes + 1}) {
        std::ofstream(LogManger::logFilePath(), std::ios::trunc).close();
        // Sets the length without writing the megabytes out by hand.
        std::filesystem::resize_file(LogManger::logFilePath(), size);
        LogManger::instance().Init(true, MyLogLevel::Error);
        const auto expected = size > LogManger::kMaxLogFileBytes ? 0 : size;
        EXPECT_EQ(std::filesystem::file_size(LogManger::logFilePath()), expected);
    }
}

TEST_F(LogMangerTest, EngineTypesMapToLevels) {
    EXPECT_EQ(LogManger::EngineLogToMyLogLevel(LogType::Error), MyLogLevel::Error);
    EXPECT_EQ(LogManger::EngineLogToMyLogLevel(LogType::Assert), MyLogLevel::Assert);
    EXPECT_EQ(LogManger::EngineLogToMyLogLevel(LogType::Warning), MyLogLevel::Warning);
    EXPECT_EQ(LogManger::EngineLogToMyLogLevel(LogType::Log), MyLogLevel::Log);
    EXPECT_EQ(LogManger::EngineLogToMyLogLevel(LogType::Exception), MyLogLevel::Exception);
}

} // namespace
} // namespace bingo::test
