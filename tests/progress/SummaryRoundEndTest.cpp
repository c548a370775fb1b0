/*
 * Plays one whole offline round and checks that it ends on the summary. The fixture adds what a
 * real round needs to the summary's own setup, and the test then waits for the round's screen, the
 * summary and Continue in the order they appear.
 */
#include "SummaryFixture.h"
#include "data/storage/GameDataBaseManger.h"
#include "round/GameMainUICtrl.h"
#include "round/RoundComponents.h"
#include "tools/roundsim/RoundStarter.h"

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr int kFastestSpeed = 4;
// Replaces the usual waiting limit, as this wait spans the whole round.
constexpr double kRoundLimitSeconds = 200.0;

class SummaryRoundEndTest : public SummaryFixture {
protected:
    SummaryRoundEndTest() {
        RegisterRoundComponents();
        GameDataBaseManger::instance().Init("player-1");
        KXOther::i()->callNumberSpeed = kFastestSpeed;
        KXSwapValue::gameState(GameState::None);
    }
    // Runs before the base fixture's destructor, so the database closes while the rest of the
    // setup still stands.
    ~SummaryRoundEndTest() override { GameDataBaseManger::instance().Close(); }
    SummaryRoundEndTest(const SummaryRoundEndTest&) = delete;
    SummaryRoundEndTest& operator=(const SummaryRoundEndTest&) = delete;
};

// A whole offline round ends on the summary, which counts the round and runs its sequence to Continue.
TEST_F(SummaryRoundEndTest, ARoundsEndOpensTheSummary) {
    // Taken before the start, because the summary raises this counter when it opens.
    const std::int32_t roundsBefore = KXPlayer::i()->allRounderTimes;
    tools::RoundStarter::Start({.cardCount = 1});
    ASSERT_TRUE(TimeOf([] { return static_cast<bool>(GameMainUICtrl::instance()); }).has_value());
    ASSERT_TRUE(TimeOf(&SummaryOpen, kRoundLimitSeconds).has_value());
    ASSERT_TRUE(TimeOf([this] { return ui_.IsActive(Path("Content/ContinueButton")); }).has_value());
    EXPECT_FALSE(GameMainUICtrl::instance());
    EXPECT_EQ(KXPlayer::i()->allRounderTimes, roundsBefore + 1);
    EXPECT_EQ(KXPlayer::i()->nowLevelPlayTimes, 1);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

} // namespace
} // namespace bingo::test
