/*
 * Covers the values that steer a round: the reward tally, the reset at a round's start, the room
 * row, the interval between called numbers, and the level bands with the progress towards them.
 * The KXDataManager functions under test work out their results from KXSwapValue, PlayerData,
 * KXPlayer and KXOther, so the tests set those fields directly and ask again. Cases without a
 * matching row or band are included throughout, as callers then get null, false or 0.
 */
#include "data/common/ItemType.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "framework/ProjectMessage.h"
#include "tests/data/player/InventoryFixture.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

using RoundTuningTest = InventoryFixture;

// Amounts add up per kind, 100 + 250 = 350, and nothing holds them at or above zero, as the -3
// shows. Asking before the first addition must work without a tally and gives false and 0.
TEST_F(RoundTuningTest, TheTallyIsMadeByTheFirstAdditionAndIgnoresNone) {
    KXDataManager::AddNowRounderReward(ItemType::None, 5);
    EXPECT_FALSE(KXDataManager::NowRounderHaveReward(ItemType::None));
    EXPECT_FALSE(KXDataManager::NowRounderHaveReward(ItemType::Xp));
    EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Xp), 0);

    KXDataManager::AddNowRounderReward(ItemType::Coin, 100);
    KXDataManager::AddNowRounderReward(ItemType::Coin, 250);
    KXDataManager::AddNowRounderReward(ItemType::Diamond, 0);
    KXDataManager::AddNowRounderReward(ItemType::Xp, -3);
    EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Coin), 350);
    EXPECT_TRUE(KXDataManager::NowRounderHaveReward(ItemType::Diamond)) << "an amount of 0 is an entry";
    EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Diamond), 0);
    EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Xp), -3);
}

// Every field is first set to something other than its cleared value, so that a reset which skips
// one is noticed. The ranks go back to having no value, which is not the same as an empty list.
TEST_F(RoundTuningTest, ARoundStartClearsTheLastRoundsTallyAndState) {
    Listen({ProjectMessage::ClearnLastRounderData});
    KXDataManager::AddNowRounderReward(ItemType::Coin, 100);
    KXSwapValue::getBingoRanks = std::vector<std::int32_t>{1, 3};
    KXSwapValue::nowRounderHavePreventBadBingo = true;
    KXSwapValue::nowRounderCaptures = {"shot-1.png"};
    KXSwapValue::nowRounderIsShare = true;

    KXDataManager::ClearnLastRounderData();
    EXPECT_FALSE(KXDataManager::NowRounderHaveReward(ItemType::Coin));
    EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Coin), 0);
    EXPECT_FALSE(KXSwapValue::getBingoRanks.has_value());
    EXPECT_FALSE(KXSwapValue::nowRounderHavePreventBadBingo);
    EXPECT_TRUE(KXSwapValue::nowRounderCaptures.empty());
    EXPECT_FALSE(KXSwapValue::nowRounderIsShare);
    RunFrames(1);
    EXPECT_THAT(recorder_->posted,
                ElementsAre(BusRecorder::Posted{ProjectMessage::ClearnLastRounderData, {}}));
}

// The row is looked up from nowRounderPlayLevel at each call, so a change of room takes effect at
// once. The table has rows for rooms 1 and 2; room 3 has none and must not be dereferenced on the
// way to the experience.
TEST_F(RoundTuningTest, TheRoundsRoomRowFollowsThePlayedRoom) {
    EXPECT_EQ(KXDataManager::GetAllLevelConfig()->size(), 2U);
    EXPECT_EQ(KXDataManager::GetLevelConfig(3), nullptr);
    ASSERT_NE(KXDataManager::nowRounderLevelConfig(), nullptr);
    EXPECT_EQ(KXDataManager::nowRounderLevelConfig()->level, 1);
    EXPECT_EQ(KXDataManager::clickNumberExp(), 10);

    KXSwapValue::nowRounderPlayLevel = 2;
    EXPECT_EQ(KXDataManager::clickNumberExp(), 25);
    KXSwapValue::nowRounderPlayLevel = 3;
    EXPECT_EQ(KXDataManager::nowRounderLevelConfig(), nullptr);
    EXPECT_EQ(KXDataManager::clickNumberExp(), 0) << "no room row, no experience";
    KXSwapValue::nowRounderPlayLevel = 1;
    EXPECT_EQ(KXDataManager::nowRounderLevelConfig()->level, 1);
}

// CallSpeed is divided by 1000 and the fraction dropped: 7500 gives 7 rather than 7.5 or 8, and
// 999 gives 0.
TEST_F(RoundTuningTest, OnlineTheCallIntervalIsTheServersSpeedInWholeSeconds) {
    KXSwapValue::isPlayOnline = true;
    for (const auto& [callSpeed, seconds] :
         {std::pair{7500, 7.0F}, std::pair{999, 0.0F}, std::pair{3000, 3.0F}, std::pair{0, 0.0F}}) {
        KXSwapValue::nowRounderData.CallSpeed = callSpeed;
        EXPECT_EQ(KXDataManager::callNumberInterval(), seconds) << callSpeed;
    }
}

TEST_F(RoundTuningTest, OfflineTheCallIntervalIsThatOfTheChosenSpeed) {
    // Online this value would mean one second. It is set so that an offline interval wrongly taken
    // from the server's data would show.
    KXSwapValue::nowRounderData.CallSpeed = 1000;
    // Speeds outside the table, such as 7 and -1, get the 8 seconds of speed 0.
    for (const auto& [speed, seconds] : {std::pair{0, 8.0F}, std::pair{2, 6.0F}, std::pair{4, 4.0F},
                                         std::pair{7, 8.0F}, std::pair{-1, 8.0F}}) {
        KXOther::i()->callNumberSpeed = speed;
        EXPECT_EQ(KXDataManager::callNumberInterval(), seconds) << "speed " << speed;
    }
}

// The document has two bands, levels 2 to 4 and 5 to 9, and a level belongs to the band that
// encloses it. Level 1 lies below the first band and 10 above the last, so both give null.
TEST_F(RoundTuningTest, TheLevelBandIsFoundByTheLevelItHolds) {
    PlayerData::i()->playerLevel = 4;
    // kPlayerValue asks for the band of the player's next level: 4 + 1 = 5, which is in the second
    // band although level 4 itself is in the first.
    const auto next = KXDataManager::GetPlayerLevelUpdata(KXDataManager::kPlayerValue);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->minLevel, 5);
    for (const auto& [level, minLevel] :
         {std::pair{2, 2}, std::pair{4, 2}, std::pair{5, 5}, std::pair{9, 5}}) {
        ASSERT_NE(KXDataManager::GetPlayerLevelUpdata(level), nullptr) << level;
        EXPECT_EQ(KXDataManager::GetPlayerLevelUpdata(level)->minLevel, minLevel) << level;
    }
    EXPECT_EQ(KXDataManager::GetPlayerLevelUpdata(1), nullptr);
    EXPECT_EQ(KXDataManager::GetPlayerLevelUpdata(10), nullptr);
}

// Both limits are inclusive and neither makes up for the other: 100 experience with 2 rounds is
// enough, while 99 with 2 or 100 with 1 is not.
TEST_F(RoundTuningTest, ALevelUpNeedsBothTheExperienceAndTheRounds) {
    struct Case {
        std::int32_t exper;
        std::int32_t playTimes;
        bool canLevelUp;
    };
    PlayerData::i()->playerLevel = 1; // the next level, 2, needs 100 experience and 2 rounds
    for (const Case& sample : {Case{100, 2, true}, Case{99, 2, false}, Case{100, 1, false},
                               Case{150, 5, true}, Case{0, 0, false}}) {
        PlayerData::i()->exper = sample.exper;
        KXPlayer::i()->nowLevelPlayTimes = sample.playTimes;
        EXPECT_EQ(KXDataManager::CheckCanLevelUp(KXDataManager::kPlayerValue), sample.canLevelUp)
            << sample.exper << " experience, " << sample.playTimes << " rounds";
    }
    PlayerData::i()->exper = 300;
    KXPlayer::i()->nowLevelPlayTimes = 3;
    // An explicit argument is the level to be reached, so the player's own level of 1 plays no
    // part here.
    EXPECT_TRUE(KXDataManager::CheckCanLevelUp(5));
    EXPECT_FALSE(KXDataManager::CheckCanLevelUp(10)) << "no band beyond level 9";
}

// The experience share is 50 / 100 = 0.5. The rounds share would be 4 / 2 = 2 but is capped at 1,
// since surplus rounds must not make up for missing experience.
TEST_F(RoundTuningTest, LevelUpProgressAveragesTheSharesOfTheNextBand) {
    PlayerData::i()->playerLevel = 1;
    PlayerData::i()->exper = 50;
    KXPlayer::i()->nowLevelPlayTimes = 4;
    EXPECT_THAT(KXDataManager::SelfLevelUpProgress(), FloatEq(0.75F)) << "(0.5 + 1) / 2";
    // Without a combination function the result is the experience share alone.
    EXPECT_THAT(KXDataManager::GetLevelUpProgress({}), FloatEq(0.5F));
    EXPECT_THAT(KXDataManager::GetLevelUpProgress({}, 150, 4), FloatEq(0.5F)) << "150 of the 300 of level 5";
    // The function returns 0.5 * 4 = 2, which is then cut to 1.
    EXPECT_THAT(
        KXDataManager::GetLevelUpProgress([](const PlayerLevelUpData&, float share) { return share * 4; }),
        FloatEq(1.0F))
        << "a combination is held within 0 to 1";
    // The argument replaces the player's rounds: 1 of 2 is 0.5. In the next call -3 rounds count
    // as 0, and the given 100 experience is the full share of 1.
    EXPECT_THAT(KXDataManager::GetLevelUpProgressForPlayTimes(1), FloatEq(0.5F)) << "(0.5 + 0.5) / 2";
    EXPECT_THAT(KXDataManager::GetLevelUpProgressForPlayTimes(-3, 100), FloatEq(0.5F)) << "(0 + 1) / 2";

    // The next level would be 10, for which there is no band, so the progress is 0 instead of a
    // division by missing limits.
    PlayerData::i()->playerLevel = 9;
    EXPECT_EQ(KXDataManager::SelfLevelUpProgress(), 0.0F) << "no band for level 10";
    EXPECT_EQ(KXDataManager::GetLevelUpProgressForPlayTimes(1), 0.0F);
}

} // namespace
} // namespace bingo::test
