#pragma once

#include "server/RoomTiming.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace bingo::server {

// The call sequences of the rounds: distinct numbers of 1..75 drawn from a seeded generator, or a fixed
// sequence set for tests.
class RoundPlanner {
public:
    static constexpr std::int32_t kLowestNumber = 1;
    static constexpr std::int32_t kHighestNumber = 75;
    static constexpr std::int32_t kShortestPlan = 29;

    explicit RoundPlanner(std::uint64_t seed);

    void Seed(std::uint64_t seed);
    // False, keeping the earlier choice, for a plan that is empty, repeats a number or leaves 1..75.
    [[nodiscard]] bool FixPlan(std::vector<std::int32_t> plan);
    void ClearFixedPlan();

    // The next round's plan; planLength is held within kShortestPlan..kHighestNumber.
    [[nodiscard]] std::vector<std::int32_t> NextPlan(std::int32_t planLength);

private:
    std::mt19937_64 generator_;
    std::optional<std::vector<std::int32_t>> fixedPlan_;
};

} // namespace bingo::server
