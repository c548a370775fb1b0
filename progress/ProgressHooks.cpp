/*
 * Fills the hook slots with their defaults, on construction and again on Reset: silent functions
 * for the season, empty slots for the observer.
 */
#include "progress/ProgressHooks.h"

namespace bingo {

ProgressHooks::ProgressHooks() {
    Reset();
}

void ProgressHooks::Reset() {
    // The initializers go by position, so they must keep the order in which SeasonStandingHooks
    // declares its members.
    seasonStanding_ = {[] { return SelfRankInfo{}; }, [] { return std::optional<p43_respone>{}; },
                       [](const SeasonStandingHooks::TimeListener&) {},
                       [](const SeasonStandingHooks::TimeListener&) {}};
    chainObserver_ = {};
}

} // namespace bingo
