#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::tools {

// What bingo-cardgen is asked to draw.
struct CardGenOptions {
    static constexpr std::array kCardCounts{1, 2, 4, 6};

    std::uint32_t seed = 0;
    int rounds = 1;
    int cards = 6;
    int roundTimes = 0;                   // rounds the player had played before the first one drawn
    std::optional<std::vector<int>> plan; // a given call plan (the online case) instead of drawn ones
    bool help = false;

    // The options of a command line (without the program name); reads the plan file. Throws CardGenError.
    [[nodiscard]] static CardGenOptions Parse(std::span<const std::string_view> args);
    // A plan as integers separated by white space or commas, optionally in brackets: "[5, 17, 33]" or
    // "5 17 33". Throws CardGenError for anything else and for an empty plan.
    [[nodiscard]] static std::vector<int> ParsePlan(std::string_view text);

    [[nodiscard]] static std::string Usage();
};

} // namespace bingo::tools
