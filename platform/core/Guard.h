#pragma once

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace plat {

// Runs a callback so that an exception it throws is logged to the console at level Exception (text:
// the exception's what(), stack trace: its type and the context) and does not travel further.
class Guard {
public:
    // True when fn returned normally.
    template <std::invocable Fn>
    static bool Run(Fn&& fn, std::string_view context) noexcept {
        try {
            std::invoke(std::forward<Fn>(fn));
            return true;
        } catch (...) {
            ReportCurrentException(context);
            return false;
        }
    }

    // fn's result, or fallback when it threw.
    template <class R, std::invocable Fn>
    requires std::convertible_to<std::invoke_result_t<Fn>, R>
    static R RunOr(R fallback, Fn&& fn,
                   std::string_view context) noexcept(std::is_nothrow_move_constructible_v<R>) {
        try {
            return std::invoke(std::forward<Fn>(fn));
        } catch (...) {
            ReportCurrentException(context);
            return fallback;
        }
    }

    // Logs the exception being handled; call only inside a catch block. Never throws.
    static void ReportCurrentException(std::string_view context) noexcept;
};

} // namespace plat
