#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace plat {

// Runs a callback so that an exception it throws does not travel further. This is the one guard of the
// code base: the platform's callers report to the console with a context (below); the game's
// (bingo::GuardedCall) report through its level-filtered log.
class Guard {
public:
    // True when fn returned normally. When it threw, report() runs inside the handler, where the exception
    // can be rethrown and read; an exception that report itself throws is dropped.
    template <std::invocable Fn, std::invocable Report>
    static bool Run(Fn&& fn, Report&& report) noexcept {
        try {
            std::invoke(std::forward<Fn>(fn));
            return true;
        } catch (...) {
            try {
                std::invoke(std::forward<Report>(report));
            } catch (...) { // NOLINT(bugprone-empty-catch): the report failed; nothing else can report it
            }
            return false;
        }
    }

    // Run, logging an exception to the console at level Exception (text: the exception's what(), stack
    // trace: its type and the context).
    template <std::invocable Fn>
    static bool Run(Fn&& fn, std::string_view context) noexcept {
        return Run(std::forward<Fn>(fn), [context] { ReportCurrentException(context); });
    }

    // fn's result, or fallback when it threw.
    template <class R, std::invocable Fn>
    requires std::convertible_to<std::invoke_result_t<Fn>, R>
    static R RunOr(R fallback, Fn&& fn,
                   std::string_view context) noexcept(std::is_nothrow_move_constructible_v<R>) {
        std::optional<R> result;
        if (Run([&] { result.emplace(std::invoke(std::forward<Fn>(fn))); }, context)) {
            return std::move(*result);
        }
        return fallback;
    }

    // Logs the exception being handled as Run(fn, context) does; call only inside a catch block. Never
    // throws.
    static void ReportCurrentException(std::string_view context) noexcept;
};

} // namespace plat
