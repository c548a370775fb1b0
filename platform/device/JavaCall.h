#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace plat {

// An argument of a static call on an Android class, as the Java side receives it.
using JavaArgument = std::variant<bool, int, float, std::string>;

// The answer of a static call: nothing for a void method, or a value.
using JavaResult = std::variant<std::monostate, bool, int, float, std::string>;

// One static call as a stand-in class received it.
struct JavaCall {
    std::string method;
    std::vector<JavaArgument> arguments;
};

// The Java form of a C++ argument: texts become strings, bool stays bool, other integers become int and
// floating-point numbers float.
template <class T>
[[nodiscard]] JavaArgument ToJavaArgument(T&& value) {
    using Value = std::remove_cvref_t<T>;
    if constexpr (std::convertible_to<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<Value, bool>) {
        return value;
    } else if constexpr (std::integral<Value>) {
        return static_cast<int>(value);
    } else {
        static_assert(std::floating_point<Value>, "bridge arguments are texts, bools and numbers");
        return static_cast<float>(value);
    }
}

} // namespace plat
