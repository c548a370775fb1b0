#include "progress/ProgressHooks.h"

#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class ProgressHooksTest : public HeadlessGame {};

// Until the season manager installs itself: no standing, no previous ranking, a clock that never ticks.
TEST_F(ProgressHooksTest, SeasonDefaultsAnswerNoStanding) {
    SeasonStandingHooks& seasons = ProgressHooks::seasonStanding();
    EXPECT_EQ(seasons.sefRankinfo(), SelfRankInfo{});
    EXPECT_FALSE(seasons.sefRankinfo().isUpdate);
    EXPECT_FALSE(seasons.lastRoundRankList().has_value());
    int ticks = 0;
    const SeasonStandingHooks::TimeListener listener([&ticks](std::int32_t) { ++ticks; });
    seasons.AddTimeUpdate(listener);
    driver_.RunFrames(90, 1.0 / 30.0);
    seasons.RemoveTimeUpdate(listener);
    EXPECT_EQ(ticks, 0);
}

} // namespace
} // namespace bingo::test
