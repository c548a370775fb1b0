#pragma once

#include <concepts>
#include <limits>
#include <optional>

namespace bingo::server {

// a + b, or none when the sum would leave the type's range.
template <std::signed_integral T>
[[nodiscard]] constexpr std::optional<T> CheckedSum(T a, T b) {
    if ((b > 0 && a > std::numeric_limits<T>::max() - b) ||
        (b < 0 && a < std::numeric_limits<T>::min() - b)) {
        return std::nullopt;
    }
    return static_cast<T>(a + b);
}

} // namespace bingo::server
