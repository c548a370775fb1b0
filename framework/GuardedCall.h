#pragma once

#include "framework/Util.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace bingo {

// Runs a callback of the game; an exception it throws is logged at level Exception and goes no further.
// An empty callback does nothing. Returns whether the callback ran to its end.
template <class Callback, class... Args>
bool GuardedCall(const Callback& callback, Args&&... args) noexcept {
    if constexpr (std::is_constructible_v<bool, const Callback&>) {
        if (!static_cast<bool>(callback)) {
            return false;
        }
    }
    try {
        std::invoke(callback, std::forward<Args>(args)...);
        return true;
    } catch (...) {
        Util::LogCurrentException();
        return false;
    }
}

} // namespace bingo
