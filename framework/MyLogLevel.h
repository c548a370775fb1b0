#pragma once

namespace bingo {

// A configured level lets a message through when the message's level is at least the configured one.
enum class MyLogLevel {
    Log = 0,
    Warning = 1,
    Exception = 2,
    Assert = 3,
    Error = 4,
};

[[nodiscard]] const char* ToString(MyLogLevel level);

} // namespace bingo
