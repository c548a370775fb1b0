/*
 * Checks that GuardedCall runs a callback, keeps its exceptions from escaping and tells by its
 * return value whether the callback ran to its end. The tests cover the logged text, the passing
 * of arguments, unset callbacks and the effect of the log level.
 */
#include "framework/GuardedCall.h"

#include "framework/AppConfigs.h"
#include "platform/core/Delegate.h"
#include "tests/support/FrameworkFixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using GuardedCallTest = FrameworkFixture;

TEST_F(GuardedCallTest, AFailureIsLoggedAfterItsContextOrAsTheException) {
    struct Case {
        std::string_view context;
        std::function<void()> callback;
        std::string text;
    };
    // With a context, the message of the exception follows it directly. Without one, the type name
    // stands in front, as in "std::out_of_range: index 9". A thrown value that is no
    // std::exception, such as 42, has no message and becomes "unknown exception".
    const std::vector<Case> cases{
        {"Networkmanager Execute Message 7 Error ----->>> ",
         [] { throw std::runtime_error("handler failed"); },
         "Networkmanager Execute Message 7 Error ----->>> handler failed"},
        {"Start-up step \"settings\" failed: ", [] { throw 42; },
         "Start-up step \"settings\" failed: unknown exception"},
        {{}, [] { throw std::out_of_range("index 9"); }, "std::out_of_range: index 9"},
        {{}, [] { throw 42; }, "unknown exception"},
    };
    for (const Case& failing : cases) {
        console_.Clear();
        EXPECT_FALSE(GuardedCall(failing.context, failing.callback));
        ASSERT_EQ(console_.entries().size(), 1U) << failing.text;
        EXPECT_EQ(console_.entries()[0].type, plat::LogType::Exception);
        EXPECT_EQ(console_.entries()[0].text, failing.text);
    }
}

TEST_F(GuardedCallTest, PassesTheArgumentsAndSkipsAnUnsetCallback) {
    std::vector<std::string> calls;
    const std::function<void(int, const std::string&)> handler = [&](int id, const std::string& text) {
        calls.push_back(std::to_string(id) + ":" + text);
    };
    EXPECT_TRUE(GuardedCall("context: ", handler, 7, std::string("x")));
    EXPECT_TRUE(GuardedCall(handler, 8, std::string("y")));
    // An unset callback returns false like a failed one but logs nothing. Simply calling an empty
    // std::function would throw std::bad_function_call, which would then appear in the console.
    EXPECT_FALSE(
        GuardedCall("context: ", std::function<void(int, const std::string&)>(), 9, std::string("z")));
    EXPECT_FALSE(GuardedCall(plat::Delegate<void()>()));
    EXPECT_EQ(calls, (std::vector<std::string>{"7:x", "8:y"}));
    EXPECT_TRUE(console_.entries().empty());
}

TEST_F(GuardedCallTest, AFailureBelowTheLogLevelIsOnlySwallowed) {
    // Error ranks above Exception, so the line for the failure is filtered out, yet the call still
    // returns false.
    AppConfigs::logLevel = MyLogLevel::Error;
    EXPECT_FALSE(GuardedCall("quiet: ", [] { throw std::runtime_error("not shown"); }));
    EXPECT_TRUE(console_.entries().empty());
}

} // namespace
} // namespace bingo::test
