#pragma once

#include "framework/Util.h"
#include "platform/core/Guard.h"
#include "toolkit/base/SomeExtend.h"

#include <concepts>
#include <functional>
#include <string_view>
#include <utility>

namespace bingo {

// The game's guard, on plat::Guard: runs callback(args...), or nothing when the callback is a nullable
// callable that is not set, and returns whether it ran to its end. An exception it throws goes no further:
// it is logged at level Exception (Util::LogCurrentException) as "<context><what()>", or, without a
// context, as the exception itself ("<type>: <what()>"). The context is the start of the log line:
//
//     GuardedCall("Networkmanager Execute Message 7 Error ----->>> ", action, 7, text);
template <class Callback, class... Args>
bool GuardedCall(std::string_view context, const Callback& callback, Args&&... args) noexcept {
    if (!SomeExtend::IsSet(callback)) {
        return false;
    }
    return plat::Guard::Run([&] { std::invoke(callback, std::forward<Args>(args)...); },
                            [context] { Util::LogCurrentException(context); });
}

// GuardedCall without a context.
template <class Callback, class... Args>
requires(!std::convertible_to<const Callback&, std::string_view>) bool GuardedCall(const Callback& callback,
                                                                                   Args&&... args) noexcept {
    return GuardedCall(std::string_view(), callback, std::forward<Args>(args)...);
}

} // namespace bingo
