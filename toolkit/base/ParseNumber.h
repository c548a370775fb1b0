#pragma once

#include <optional>
#include <string_view>

namespace bingo {

// The number that the text holds in decimal form, with whitespace around it and one leading + or - allowed;
// none for any other text and for values outside the type's range. Defined for std::int32_t, std::int64_t
// and double.
template <class Number>
[[nodiscard]] std::optional<Number> ParseNumber(std::string_view text);

} // namespace bingo
