/*
 * Converts a JSON value to an integer, boolean or double by visiting the type it holds, with one
 * lambda for each convertible type. Both integer widths share ToInteger, which rounds floats and
 * checks the range before it casts. Text goes through ParseNumber, or for booleans through a
 * comparison with two words. Lists and tables fall to the generic last lambda, which ends in Fail,
 * as do values out of range and text that does not parse.
 */
#include "toolkit/base/JsonConvert.h"

#include "toolkit/base/EqualsIgnoreCase.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/Overloaded.h"
#include "toolkit/base/ParseNumber.h"
#include "toolkit/base/TrimWhitespace.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace bingo {
namespace {

// Quotes the value only when it is text; other kinds are just named, so the message does not grow
// with a large list or table.
[[noreturn]] void Fail(const JsonValue& value, std::string_view target) {
    std::string message = "cannot convert a JSON ";
    message += JsonKindName(value.Kind());
    if (const auto* text = value.If<std::string>()) {
        message += " \"" + *text + "\"";
    }
    message += " to ";
    message += target;
    throw JsonError(message);
}

// Halves go to the even neighbour, independent of the floating-point environment.
double RoundHalfToEven(double value) {
    // floor makes the fraction non-negative for negative values too: -2.5 gives -3 and 0.5, and as
    // -3 is odd the result is -2. Likewise 2.5 gives 2 and 3.5 gives 4. Infinities and NaN come
    // back as they are, for the caller to refuse.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        return floor + 1.0;
    }
    return floor;
}

template <std::signed_integral I>
I ToInteger(const JsonValue& value, std::string_view target) {
    return value.Visit(Overloaded{
        [](std::nullptr_t) { return I{0}; },
        [](bool flag) { return I{flag ? 1 : 0}; },
        [&](std::int64_t number) {
            // Matters for the 32-bit target: 3000000000 is refused instead of wrapping to a
            // negative number.
            if (!std::in_range<I>(number)) {
                Fail(value, target);
            }
            return static_cast<I>(number);
        },
        [&](double number) {
            // Both bounds are powers of two, exact as doubles; NaN fails both comparisons.
            constexpr double lowest = static_cast<double>(std::numeric_limits<I>::min());
            // Rounding comes before the range check, so for 32 bits 2147483647.4 is accepted as
            // 2147483647, while 2147483647.5 rounds up to 2147483648 and is refused. The check
            // must precede the cast, which is undefined for values out of range.
            const double rounded = RoundHalfToEven(number);
            if (!(rounded >= lowest && rounded < -lowest)) {
                Fail(value, target);
            }
            return static_cast<I>(rounded);
        },
        [&](const std::string& text) {
            const auto number = ParseNumber<I>(text);
            if (!number) {
                Fail(value, target);
            }
            return *number;
        },
        [&](const auto&) -> I { Fail(value, target); },
    });
}

} // namespace

std::int32_t JsonConvert::ToInt32(const JsonValue& value) {
    return ToInteger<std::int32_t>(value, "a 32-bit integer");
}

std::int64_t JsonConvert::ToInt64(const JsonValue& value) {
    return ToInteger<std::int64_t>(value, "a 64-bit integer");
}

bool JsonConvert::ToBool(const JsonValue& value) {
    return value.Visit(Overloaded{
        [](std::nullptr_t) { return false; },
        [](bool flag) { return flag; },
        [](std::int64_t number) { return number != 0; },
        [](double number) { return number != 0.0; },
        [&](const std::string& text) {
            // Only the two words count in text: " True " is true, but "1" throws although the
            // number 1 converts to true.
            const std::string_view trimmed = TrimWhitespace(text);
            if (EqualsIgnoreCase(trimmed, "true")) {
                return true;
            }
            if (!EqualsIgnoreCase(trimmed, "false")) {
                Fail(value, "a boolean");
            }
            return false;
        },
        [&](const auto&) -> bool { Fail(value, "a boolean"); },
    });
}

// Integers beyond 2^53 may lose their last digits, as 9007199254740993 becomes 9007199254740992.
// Floats pass unchecked, infinities and NaN included.
double JsonConvert::ToDouble(const JsonValue& value) {
    return value.Visit(Overloaded{
        [](std::nullptr_t) { return 0.0; },
        [](bool flag) { return flag ? 1.0 : 0.0; },
        [](std::int64_t number) { return static_cast<double>(number); },
        [](double number) { return number; },
        [&](const std::string& text) {
            const auto number = ParseNumber<double>(text);
            if (!number) {
                Fail(value, "a number");
            }
            return *number;
        },
        [&](const auto&) -> double { Fail(value, "a number"); },
    });
}

} // namespace bingo
