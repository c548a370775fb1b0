/*
 * Parses trimmed text with std::from_chars and accepts it only as a whole.
 */
#include "toolkit/base/ParseNumber.h"

#include "toolkit/base/TrimWhitespace.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace bingo {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = TrimWhitespace(text);
    // from_chars takes a minus but no plus, so the plus is dropped here; without the next test
    // "+-5" would read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    Number number{};
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    // For "12x" parsing succeeds but stops at the x, so the end is compared too.
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return number;
}

template std::optional<std::int32_t> ParseNumber<std::int32_t>(std::string_view text);
template std::optional<std::int64_t> ParseNumber<std::int64_t>(std::string_view text);
template std::optional<double> ParseNumber<double>(std::string_view text);

} // namespace bingo
