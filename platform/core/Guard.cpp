/*
 * Reports the exception being handled as a console message, with its type and context as the
 * stack-trace text. It must run inside a catch handler, because a bare throw with no active
 * exception terminates the program.
 */
#include "platform/core/Guard.h"

#include "platform/core/Console.h"
#include "platform/core/TypeName.h"

#include <exception>
#include <string>
#include <typeinfo>

namespace plat {
namespace {

std::string StackText(std::string_view exceptionType, std::string_view context) {
    std::string text(exceptionType);
    if (!context.empty()) {
        text.append(" in ").append(context);
    }
    return text;
}

} // namespace

void Guard::ReportCurrentException(std::string_view context) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& error) {
            // typeid on the reference gives the thrown type, not std::exception.
            Console::Exception(error.what(), StackText(DemangledName(typeid(error)), context));
        } catch (...) {
            Console::Exception("unknown exception", StackText("unknown exception type", context));
        }
    } catch (...) { // NOLINT(bugprone-empty-catch): logging itself failed; nothing else can report it
    }
}

} // namespace plat
