/*
 * Gives the text of a log level, which LogManger puts into each line of its file; a value outside
 * the enum reads as "Log".
 */
#include "framework/MyLogLevel.h"

namespace bingo {

const char* ToString(MyLogLevel level) {
    switch (level) {
    case MyLogLevel::Log:
        return "Log";
    case MyLogLevel::Warning:
        return "Warning";
    case MyLogLevel::Exception:
        return "Exception";
    case MyLogLevel::Assert:
        return "Assert";
    case MyLogLevel::Error:
        return "Error";
    }
    return "Log";
}

} // namespace bingo
