#pragma once

#include <algorithm>
#include <string_view>

namespace bingo {

// Compares two texts with ASCII letters folded to lower case; other bytes must match exactly.
[[nodiscard]] constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    constexpr auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace bingo
