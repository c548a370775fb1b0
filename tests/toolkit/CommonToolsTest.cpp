/*
 * Checks the number and list helpers: version text split into integers, interpolation between
 * integers or doubles, and joining of ranges. Most cases sit in tables that a loop runs through,
 * with edge values beside the ordinary ones.
 */
#include "toolkit/base/CommonTools.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

struct VersionCase {
    const char* text;
    int length;
    std::optional<std::vector<std::int32_t>> expected;
};

TEST(CommonToolsVesrionCode, SplitsAtDotsCountingBadPartsZero) {
    const std::vector<VersionCase> cases{
        {"1.2", 3, std::vector{1, 2, 0}},      {"1.x.3", 3, std::vector{1, 0, 3}},
        {"1.10.0", 3, std::vector{1, 10, 0}},  {"1.2.3.4", 3, std::vector{1, 2, 3}},
        {"1..3", 3, std::vector{1, 0, 3}},     {" 2 .-1", 2, std::vector{2, -1}},
        {"7", 0, std::vector<std::int32_t>{}}, {"", 3, std::nullopt},
    };
    for (const auto& [text, length, expected] : cases) {
        EXPECT_EQ(CommonTools::VesrionCode(text, length), expected) << text;
    }
}

struct LerpCase {
    std::int64_t a;
    std::int64_t b;
    double n;
    std::int64_t expected;
};

constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

TEST(CommonToolsLerp, TruncatesTowardZeroBetweenTheEnds) {
    // From 0 to -10 at 0.55 lies -5.5, which becomes -5, where rounding down would give -6.
    // Positions outside 0 to 1 are clamped: -1 gives the start 3, and 2 gives the end 9.
    const std::vector<LerpCase> intCases{
        {0, 10, 0.55, 5}, {3, 9, -1.0, 3}, {3, 9, 2.0, 9}, {0, -10, 0.55, -5}, {10, 0, 0.25, 7},
    };
    for (const auto& [a, b, n, expected] : intCases) {
        EXPECT_EQ(CommonTools::LerpInt(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), n),
                  expected);
        EXPECT_EQ(CommonTools::LerpLong(a, b, n), expected);
    }
    EXPECT_EQ(CommonTools::LerpLong(1563984000000, 1563984000900, 0.5), 1563984000450);
    // The distance between these ends does not fit in 64 signed bits, so subtracting them as
    // integers would overflow.
    EXPECT_EQ(CommonTools::LerpLong(kLongMin, kLongMax, 0.5), 0);
    // Near the 64-bit limits the interpolated double rounds past the ends; the result stays between them.
    const std::vector<std::pair<std::int64_t, std::int64_t>> nearLimits{
        {kLongMax - 1, kLongMax}, {kLongMin, kLongMin + 1}, {0, kLongMax}, {kLongMax, kLongMin}};
    for (const auto& [a, b] : nearLimits) {
        // The last position is just below 1, so clamping the position alone does not keep the
        // result in range. min and max are needed because one pair runs downwards.
        for (const double n : {0.5, 0.999999999, 0.9999999999999999}) {
            const std::int64_t value = CommonTools::LerpLong(a, b, n);
            EXPECT_GE(value, std::min(a, b));
            EXPECT_LE(value, std::max(a, b));
        }
    }
    EXPECT_DOUBLE_EQ(CommonTools::LerpDouble(1.0, 2.0, 0.25), 1.25);
    EXPECT_DOUBLE_EQ(CommonTools::LerpDouble(1.0, 2.0, 7.0), 2.0);
}

TEST(CommonToolsCombine, JoinsThePartsInOrder) {
    const std::array first{1, 2};
    // Parts may be of different container types, and an empty one adds nothing.
    EXPECT_EQ(CommonTools::Combine(first, std::vector<int>{}, std::vector{3}), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(CommonTools::Combine(std::vector<int>{}).empty());
}

} // namespace
} // namespace bingo
