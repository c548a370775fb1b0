/*
 * Splits version numbers, parses date-times and interpolates, all without shared state.
 * ParseDateTime runs a DateTimeReader, which eats the text from the front piece by piece and gives
 * up at the first mismatch. LerpInt and LerpLong share one template that clamps before converting
 * back to an integer, while LerpDouble needs no conversion.
 */
#include "toolkit/base/CommonTools.h"

#include "toolkit/base/ParseNumber.h"
#include "toolkit/base/TrimWhitespace.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <stdexcept>

namespace bingo {
namespace {

constexpr char kVersionSeparator = '.';

// Reads the one date-time form that ParseDateTime accepts.
class DateTimeReader {
public:
    explicit DateTimeReader(std::string_view text) : rest_(TrimWhitespace(text)) {}

    std::optional<plat::LocalDateTime> Read() {
        plat::LocalDateTime value;
        char separator = 0;
        // The separator found after the year is demanded again after the month, so 2024-1/5 is
        // rejected.
        if (!Number(value.year, kYearDigits, kYearDigits) || !TakeDateSeparator(separator) ||
            !Number(value.month, 1, 2) || !Take(separator) || !Number(value.day, 1, 2)) {
            return std::nullopt;
        }
        if (!rest_.empty() && !ReadTime(value)) {
            return std::nullopt;
        }
        // Text left over after a complete date or time makes the whole input invalid.
        if (!rest_.empty() || !Exists(value)) {
            return std::nullopt;
        }
        return value;
    }

private:
    static constexpr std::size_t kYearDigits = 4;
    static constexpr std::size_t kMillisecondDigits = 3;
    static constexpr std::size_t kMaxFractionDigits = 7;
    static constexpr int kDecimalBase = 10;

    bool ReadTime(plat::LocalDateTime& value) {
        if (!Take(' ') && !Take('T')) {
            return false;
        }
        if (!Number(value.hour, 1, 2) || !Take(':') || !Number(value.minute, 2, 2)) {
            return false;
        }
        // Seconds are optional; if something other than a colon follows the minutes, Read rejects
        // it as leftover text.
        if (!Take(':')) {
            return true;
        }
        if (!Number(value.second, 2, 2)) {
            return false;
        }
        return !Take('.') || Fraction(value.millisecond);
    }

    // Whole milliseconds of a fraction of 1 to 7 digits.
    bool Fraction(int& milliseconds) {
        const std::size_t digits = CountDigits();
        if (digits == 0 || digits > kMaxFractionDigits) {
            return false;
        }
        milliseconds = 0;
        for (std::size_t i = 0; i < kMillisecondDigits; ++i) {
            // Missing digits count as 0 and those past the third are dropped: .5 gives 500 and
            // .1239 gives 123.
            milliseconds = milliseconds * kDecimalBase + (i < digits ? rest_[i] - '0' : 0);
        }
        rest_.remove_prefix(digits);
        return true;
    }

    bool Number(int& value, std::size_t minDigits, std::size_t maxDigits) {
        const std::size_t digits = CountDigits();
        if (digits < minDigits || digits > maxDigits) {
            return false;
        }
        // Callers allow at most 4 digits, so the number fits an int32.
        value = ParseNumber<std::int32_t>(rest_.substr(0, digits)).value_or(0);
        rest_.remove_prefix(digits);
        return true;
    }

    bool TakeDateSeparator(char& separator) {
        for (const char candidate : {'-', '/'}) {
            if (Take(candidate)) {
                separator = candidate;
                return true;
            }
        }
        return false;
    }

    bool Take(char expected) {
        if (!rest_.starts_with(expected)) {
            return false;
        }
        rest_.remove_prefix(1);
        return true;
    }

    [[nodiscard]] std::size_t CountDigits() const {
        const auto end = std::ranges::find_if_not(rest_, [](char c) { return c >= '0' && c <= '9'; });
        return static_cast<std::size_t>(end - rest_.begin());
    }

    // Leaves the calendar check to ToTicks and takes its out_of_range as the sign of an impossible
    // date.
    static bool Exists(const plat::LocalDateTime& value) {
        try {
            static_cast<void>(value.ToTicks());
            return true;
        } catch (const std::out_of_range&) {
            return false;
        }
    }

    // What is still unread, as a view into the caller's text, which must outlive the reader.
    std::string_view rest_;
};

template <std::signed_integral I>
I LerpInteger(I a, I b, double n) {
    if (n <= 0.0) {
        return a;
    }
    if (n >= 1.0) {
        return b;
    }
    // Both ends become doubles first, so ends far apart cannot overflow as an integer b - a could.
    const double value = (1.0 - n) * static_cast<double>(a) + n * static_cast<double>(b);
    // The ends as doubles may round past the ends themselves: clamp before converting. NaN gives the low end.
    const auto [low, high] = std::minmax(a, b);
    if (!(value > static_cast<double>(low))) {
        return low;
    }
    // The largest int64 becomes 2^63 as a double, which does not fit the type, so equality must
    // return here too.
    if (value >= static_cast<double>(high)) {
        return high;
    }
    // The cast drops the fraction: halfway from 0 to 5 is 2.5 and gives 2, halfway from -5 to 0
    // gives -2.
    return static_cast<I>(value);
}

} // namespace

std::optional<std::vector<std::int32_t>> CommonTools::VesrionCode(std::string_view src, int length) {
    if (src.empty()) {
        return std::nullopt;
    }
    // A negative length gives an empty list, and parts that are never reached keep their initial
    // 0.
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(std::max(length, 0)));
    std::size_t start = 0;
    for (std::int32_t& number : numbers) {
        // Past the end there is no part left, and substr would throw. For 1.2 with length 3, start
        // goes 0, 2, 4; 4 exceeds the size 3, so the result is 1, 2, 0.
        if (start > src.size()) {
            break;
        }
        const std::size_t end = std::min(src.find(kVersionSeparator, start), src.size());
        number = ParseNumber<std::int32_t>(src.substr(start, end - start)).value_or(0);
        start = end + 1;
    }
    return numbers;
}

plat::LocalDateTime CommonTools::ParseDateTime(std::string_view text) {
    return DateTimeReader(text).Read().value_or(plat::LocalDateTime{});
}

std::int32_t CommonTools::LerpInt(std::int32_t a, std::int32_t b, double n) {
    return LerpInteger(a, b, n);
}

std::int64_t CommonTools::LerpLong(std::int64_t a, std::int64_t b, double n) {
    return LerpInteger(a, b, n);
}

// A NaN n fails both tests and comes out as NaN, whereas the integer forms return the lower end.
double CommonTools::LerpDouble(double a, double b, double n) {
    if (n <= 0.0) {
        return a;
    }
    if (n >= 1.0) {
        return b;
    }
    return (1.0 - n) * a + n * b;
}

} // namespace bingo
