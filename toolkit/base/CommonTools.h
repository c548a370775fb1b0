#pragma once

#include "platform/core/LocalDateTime.h"

#include <cstdint>
#include <optional>
#include <ranges>
#include <string_view>
#include <vector>

namespace bingo {

// Array, version-number, date and interpolation helpers.
class CommonTools {
public:
    CommonTools() = delete;

    // The elements of the parts, one part after another.
    template <std::ranges::sized_range First, std::ranges::sized_range... Rest>
    [[nodiscard]] static std::vector<std::ranges::range_value_t<First>> Combine(const First& first,
                                                                                const Rest&... rest) {
        std::vector<std::ranges::range_value_t<First>> combined;
        combined.reserve((std::ranges::size(first) + ... + std::ranges::size(rest)));
        const auto append = [&](const auto& part) {
            combined.insert(combined.end(), part.begin(), part.end());
        };
        append(first);
        (append(rest), ...);
        return combined;
    }

    // length numbers: the dot-separated parts of src, each a decimal integer; a part that is missing or does
    // not parse counts 0, parts beyond length are ignored. None for empty text.
    [[nodiscard]] static std::optional<std::vector<std::int32_t>> VesrionCode(std::string_view src,
                                                                              int length);

    // The local date and time written as year-month-day (separated by - or /), optionally followed by a space
    // or T and hours:minutes, optionally :seconds and a decimal fraction; whitespace around is allowed. The
    // minimum date-time (0001-01-01 00:00:00) for any other text and for dates that do not exist.
    [[nodiscard]] static plat::LocalDateTime ParseDateTime(std::string_view text);

    // a when n <= 0, b when n >= 1, otherwise (1 - n) * a + n * b in double precision; the integer forms
    // truncate toward zero and never leave the range between a and b.
    [[nodiscard]] static std::int32_t LerpInt(std::int32_t a, std::int32_t b, double n);
    [[nodiscard]] static std::int64_t LerpLong(std::int64_t a, std::int64_t b, double n);
    [[nodiscard]] static double LerpDouble(double a, double b, double n);
};

} // namespace bingo
