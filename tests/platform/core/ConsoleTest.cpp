/*
 * Checks how console writes reach their hooks and how Guard turns exceptions into reports. Writes
 * on the main thread are delivered at once, while those from another thread or from inside a hook
 * wait for the next frame. The fixture's console collects what arrives, and RunFrames moves the
 * waiting writes along.
 */
#include "platform/core/Console.h"

#include "WorldFixture.h"
#include "platform/core/Guard.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

namespace plat::test {
namespace {

using ConsoleTest = WorldFixture;

TEST_F(ConsoleTest, MainThreadWritesReachHooksAtOnce) {
    Console::Log("plain");
    Console::Warning("careful");
    Console::Error("broken", "at somewhere");
    Console::Assert("asserted");
    Console::Exception("thrown", "trace");
    ASSERT_EQ(console.entries().size(), 5U);
    EXPECT_EQ(console.entries()[0].type, LogType::Log);
    EXPECT_EQ(console.entries()[1].type, LogType::Warning);
    EXPECT_EQ(console.entries()[2].type, LogType::Error);
    EXPECT_EQ(console.entries()[2].stackTrace, "at somewhere");
    EXPECT_EQ(console.entries()[3].type, LogType::Assert);
    EXPECT_EQ(console.entries()[4].type, LogType::Exception);
    EXPECT_EQ(console.entries()[4].text, "thrown");
}

TEST_F(ConsoleTest, WritesFromAnotherThreadArriveOnTheMainThreadNextFrame) {
    std::vector<std::thread::id> deliveredOn;
    const HookId hook = Console::AddHook([&](const std::string&, const std::string&, LogType) {
        deliveredOn.push_back(std::this_thread::get_id());
    });
    std::thread worker([] {
        Console::Warning("from worker 1");
        Console::Log("from worker 2");
    });
    // The join makes sure that both writes have happened, so the empty list shows that they are
    // waiting and not merely late.
    worker.join();
    EXPECT_TRUE(console.entries().empty());

    RunFrames(1);
    ASSERT_EQ(console.entries().size(), 2U);
    EXPECT_EQ(console.entries()[0].text, "from worker 1");
    EXPECT_EQ(console.entries()[1].text, "from worker 2");
    EXPECT_EQ(deliveredOn, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
    Console::RemoveHook(hook);
}

TEST_F(ConsoleTest, HookThatWritesDoesNotRecurse) {
    int calls = 0;
    const HookId hook = Console::AddHook([&](const std::string& text, const std::string&, LogType) {
        ++calls;
        // Delivered at once, this write would call the hook again without end. Put off, "first"
        // gives "echo of first" after one frame, and the echo of that is still waiting during the
        // checks.
        Console::Log("echo of " + text);
    });
    Console::Log("first");
    EXPECT_EQ(calls, 1) << "the hook's own write waits for the next frame";
    RunFrames(1);
    EXPECT_EQ(calls, 2) << "one step of the chain per frame";
    EXPECT_TRUE(console.Contains(LogType::Log, "echo of first"));
    EXPECT_FALSE(console.Contains(LogType::Log, "echo of echo of first"));
    Console::RemoveHook(hook);
}

TEST_F(ConsoleTest, ThrowingHookIsReportedAndOthersStillReceive) {
    const HookId hook = Console::AddHook([](const std::string& text, const std::string&, LogType) {
        // Only this text makes the hook throw, so the report written afterwards cannot set off
        // another failure.
        if (text == "trigger") {
            throw std::runtime_error("hook broke");
        }
    });
    Console::Log("trigger");
    EXPECT_EQ(console.Count(LogType::Log), 1U);
    RunFrames(1);
    EXPECT_TRUE(console.Contains(LogType::Exception, "hook broke"));
    EXPECT_TRUE(Console::RemoveHook(hook));
    EXPECT_FALSE(Console::RemoveHook(hook));
}

TEST(ConsoleCaptureTest, CapturesQuietlyAndRestoresEcho) {
    // Echo is turned on first, so that the last check can tell a restored value from one that
    // stayed off.
    Console::SetEcho(true);
    {
        ConsoleCapture capture;
        EXPECT_FALSE(Console::echo());
        Console::Error("bad thing");
        EXPECT_EQ(capture.Count(LogType::Error), 1U);
        EXPECT_TRUE(capture.Contains(LogType::Error, "bad"));
        EXPECT_FALSE(capture.Contains(LogType::Warning, "bad"));
    }
    EXPECT_TRUE(Console::echo());
}

TEST_F(ConsoleTest, GuardReportsWhatAndContext) {
    EXPECT_TRUE(Guard::Run([] {}, "quiet"));
    EXPECT_FALSE(Guard::Run([] { throw std::out_of_range("index 9"); }, "reading a table"));
    ASSERT_EQ(console.entries().size(), 1U);
    EXPECT_EQ(console.entries()[0].type, LogType::Exception);
    EXPECT_EQ(console.entries()[0].text, "index 9");
    // The stack trace field carries the type of the exception and the context given to Run.
    EXPECT_EQ(console.entries()[0].stackTrace, "std::out_of_range in reading a table");

    // An int has no what(), so a fixed text takes its place.
    EXPECT_FALSE(Guard::Run([] { throw 42; }, "odd throw"));
    EXPECT_EQ(console.entries()[1].text, "unknown exception");

    EXPECT_EQ(Guard::RunOr(
                  -1, [] { return 5; }, "value"),
              5);
    EXPECT_EQ(Guard::RunOr(
                  -1, []() -> int { throw std::runtime_error("no value"); }, "value"),
              -1);
    // Three entries for three throws: the calls that return normally add none.
    EXPECT_EQ(console.entries().size(), 3U);
}

TEST_F(ConsoleTest, GuardHandsTheExceptionToItsReportAndDropsAFailingReport) {
    std::string seen;
    const auto readWhat = [&] {
        try {
            // A bare throw works only while an exception is being handled, so Guard has to call
            // the report from inside its catch block. Elsewhere it would end the program.
            throw;
        } catch (const std::exception& error) {
            seen = error.what();
        }
    };
    EXPECT_FALSE(Guard::Run([] { throw std::out_of_range("index 9"); }, readWhat));
    EXPECT_EQ(seen, "index 9");
    // The exception from the report itself is swallowed, and Run still returns false.
    EXPECT_FALSE(Guard::Run([] { throw 42; }, [] { throw std::runtime_error("the report broke"); }));
    EXPECT_TRUE(Guard::Run([] {}, [&] { seen = "reported"; }));
    EXPECT_EQ(seen, "index 9");
    // A report passed as a callable replaces the console entry, even when that report fails.
    EXPECT_TRUE(console.entries().empty());
}

} // namespace
} // namespace plat::test
