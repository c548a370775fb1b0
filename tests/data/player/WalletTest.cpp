/*
 * Checks how PlayerDataManager changes the coin and diamond balances in PlayerData. The second
 * argument of a change asks for a message and the third for a save, and the tests tell the two
 * apart by the recorded messages and the profile's version.
 */
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "framework/ProjectMessage.h"
#include "tests/data/player/InventoryFixture.h"

#include <cstdint>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WalletTest : public InventoryFixture {
protected:
    // Listening starts before the test body, so no change made there can go unrecorded.
    WalletTest() { Listen({ProjectMessage::PlayerCoinCountChange, ProjectMessage::PlayerDiamonCountChange}); }
};

// Both flags are set, so only the amount of zero can be what prevents the save and the message.
TEST_F(WalletTest, AChangeOfZeroSavesAndPostsNothingWhateverTheFlags) {
    const std::int64_t version = PlayerData::i()->version;
    PlayerDataManager::ChangeCoin(0, true, true);
    PlayerDataManager::ChangeDiamon(0, true, true);
    RunFrames(1);
    EXPECT_EQ(PlayerData::i()->coinCount, 5000);
    EXPECT_EQ(PlayerData::i()->diamonCount, 10);
    EXPECT_EQ(PlayerData::i()->version, version);
    EXPECT_THAT(recorder_->posted, IsEmpty());
}

TEST_F(WalletTest, BalancesChangeByAnyAmountAndReportTheBalanceBefore) {
    PlayerData::i()->coinCount = 500;
    const std::int64_t version = PlayerData::i()->version;

    // 500 - 700 gives -200: a caller that must not overdraw has to check the balance itself.
    PlayerDataManager::ChangeCoin(-700, true, false);
    EXPECT_EQ(PlayerData::i()->coinCount, -200) << "no floor";
    EXPECT_EQ(PlayerData::i()->version, version) << "not saved";

    PlayerDataManager::ChangeDiamon(5, false, true);
    EXPECT_EQ(PlayerData::i()->diamonCount, 15);
    EXPECT_EQ(PlayerData::i()->version, version + 1);
    Restart();
    EXPECT_EQ(PlayerData::i()->diamonCount, 15) << "written to the file";

    // Takes 15 to -5, yet the message carries 15. The earlier +5 asked for no message, so only two
    // are recorded.
    PlayerDataManager::ChangeDiamon(-20, true, false);
    RunFrames(1);
    EXPECT_THAT(recorder_->posted,
                ElementsAre(BusRecorder::Posted{ProjectMessage::PlayerCoinCountChange, 500},
                            BusRecorder::Posted{ProjectMessage::PlayerDiamonCountChange, 15}));
}

} // namespace
} // namespace bingo::test
