#pragma once

#include <string_view>

namespace bingo {

// The text without the ASCII whitespace (space, \t \n \v \f \r) at its two ends.
[[nodiscard]] constexpr std::string_view TrimWhitespace(std::string_view text) {
    constexpr std::string_view kWhitespace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

} // namespace bingo
