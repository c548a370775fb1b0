/*
 * Decides the order in which numbers are called. An accepted fixed plan is returned unchanged for
 * each round until it is cleared; otherwise the numbers 1..75 are shuffled and cut to the wanted
 * length. The generator's state carries over from round to round, so a plan depends on the seed
 * and on the shuffles before it.
 */
#include "server/RoundPlanner.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace bingo::server {

RoundPlanner::RoundPlanner(std::uint64_t seed) : generator_(seed) {}

void RoundPlanner::Seed(std::uint64_t seed) {
    generator_.seed(seed);
}

bool RoundPlanner::FixPlan(std::vector<std::int32_t> plan) {
    const std::set<std::int32_t> distinct(plan.begin(), plan.end());
    const bool inRange = std::all_of(plan.begin(), plan.end(), [](std::int32_t number) {
        return number >= kLowestNumber && number <= kHighestNumber;
    });
    if (plan.empty() || distinct.size() != plan.size() || !inRange) {
        return false;
    }
    fixedPlan_ = std::move(plan);
    return true;
}

void RoundPlanner::ClearFixedPlan() {
    fixedPlan_.reset();
}

std::vector<std::int32_t> RoundPlanner::NextPlan(std::int32_t planLength) {
    // A fixed plan ignores planLength and leaves the generator untouched.
    if (fixedPlan_) {
        return *fixedPlan_;
    }
    std::vector<std::int32_t> numbers(kHighestNumber);
    std::iota(numbers.begin(), numbers.end(), kLowestNumber);
    std::shuffle(numbers.begin(), numbers.end(), generator_);
    // Cutting after the shuffle keeps the numbers distinct. A planLength of 10 gives 29 numbers,
    // one of 100 gives 75.
    numbers.resize(static_cast<std::size_t>(std::clamp(planLength, kShortestPlan, kHighestNumber)));
    return numbers;
}

} // namespace bingo::server
