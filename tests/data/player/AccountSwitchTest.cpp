/*
 * Checks that the album and the task list, which are saved as part of an account's progress,
 * follow the account that is open. The fixture gives the first account a name, a card and a task.
 * The tests then switch accounts or close the store, change the same data there, and go back to
 * the first account to see that nothing crossed over.
 */
#include "data/player/GameTaskRecord.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/SampleDataKey.h"
#include "tests/data/player/PackagedTablesFixture.h"

#include <memory>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::LogType;

class AccountSwitchTest : public PackagedTablesFixture {
protected:
    // The first account's album holds one copy of card 0 of level 1; it has a task of kind Master.
    AccountSwitchTest() {
        PlayerData::i()->name = "first";
        KXCardCollectData::i()->ChangeCardCount(1, 0, 1, true);
        GameTaskRecord::AddRecoder(std::make_shared<GameTaskRecord>(3, GameTaskType::Master), true);
    }
};

TEST_F(AccountSwitchTest, TheSecondAccountReadsItsOwnAlbumAndTasks) {
    const auto firstAlbum = KXCardCollectData::i();
    SwitchAccount(kOtherUserId);

    EXPECT_EQ(PlayerData::i()->name, "");
    EXPECT_NE(KXCardCollectData::i(), firstAlbum);
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(1, 0), 0);
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Master), nullptr);

    KXCardCollectData::i()->ChangeCardCount(2, 1, 2, true);
    GameTaskRecord::AddRecoder(std::make_shared<GameTaskRecord>(4, GameTaskType::Fortunate), true);
    const std::string secondProgress = Stored(SampleDataKey::KXPlayerDatakey);
    // The album is JSON text held as a string inside the progress JSON, so its quotes appear
    // escaped in the stored document. The counts [1,0,0] are the first account's level 1, with one
    // copy of card 0.
    EXPECT_EQ(secondProgress.find("\\\"cardCounds\\\":[1,0,0]"), std::string::npos)
        << "the first account's album is not saved into the second: " << secondProgress;
    EXPECT_EQ(secondProgress.find("\\\"taskType\\\":1"), std::string::npos)
        << "nor are its tasks: " << secondProgress;

    SwitchAccount(kUserId);
    EXPECT_EQ(PlayerData::i()->name, "first");
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(1, 0), 1);
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(2, 1), 0);
    EXPECT_NE(GameTaskRecord::GetRecoder(GameTaskType::Master), nullptr);
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Fortunate), nullptr);
}

TEST_F(AccountSwitchTest, AlbumAndTasksReadWhileNoAccountIsOpenAreNotKept) {
    SwitchAccount(kOtherUserId);
    // The progress goes before the profile because saving it raises the version that the profile
    // holds. The store closes last, as both are saved into it.
    KXPlayer::Destroy(true);
    PlayerData::Destroy(true);
    AccountDataManager::Close(true);

    console_.Clear();
    // Both changes ask for a save, yet they have to vanish: after the reopening card 2 counts 0
    // and the Enthusiast task is gone.
    KXCardCollectData::i()->ChangeCardCount(1, 2, 3, true);
    GameTaskRecord::AddRecoder(std::make_shared<GameTaskRecord>(5, GameTaskType::Enthusiast), true);
    EXPECT_TRUE(console_.Contains(LogType::Error, "KXCardCollectData was read while no account is open"));
    EXPECT_TRUE(console_.Contains(LogType::Error, "GameTaskRecord list was read while no account is open"));

    Open(kUserId);
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(1, 0), 1);
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(1, 2), 0);
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Enthusiast), nullptr);
}

} // namespace
} // namespace bingo::test
