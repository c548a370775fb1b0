#pragma once

#include <concepts>
#include <limits>

namespace bingo {

// a + b, held at the type's bounds instead of overflowing: the stock rules take any amount, and an overflow
// would be undefined behaviour.
template <std::signed_integral T>
[[nodiscard]] constexpr T ClampedSum(T a, T b) {
    if (b > 0 && a > std::numeric_limits<T>::max() - b) {
        return std::numeric_limits<T>::max();
    }
    if (b < 0 && a < std::numeric_limits<T>::min() - b) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(a + b);
}

} // namespace bingo
