/*
 * Checks the player values that PlayerDataManager keeps in different places: the privacy flag and
 * login count in the account file, the install time in the preferences, and a guest's name in
 * PlayerData. Restarts, a second preference store and a fixed clock show what is really stored and
 * what is only held in memory.
 */
#include "data/player/PlayerDataManager.h"

#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/SampleDataKey.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/io/PreferenceStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "tests/data/player/PlayerDocumentsFixture.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using PlayerDataManagerTest = PlayerDocumentsFixture;

TEST_F(PlayerDataManagerTest, ThePrivacyFlagAndTheLoginCountAreWrittenToTheAccountFile) {
    EXPECT_FALSE(PlayerDataManager::isAcceptPrivate());
    EXPECT_EQ(PlayerDataManager::loginTimes(), 0);
    PlayerDataManager::isAcceptPrivate(true);
    PlayerDataManager::loginTimes(3);
    // The flag is stored as the number 1 or 0; the default of -1 tells a missing key from a stored
    // 0.
    EXPECT_EQ(AccountDataManager::GetLong(SampleDataKey::isAcceptPrivate, -1), 1);

    Restart();
    EXPECT_TRUE(PlayerDataManager::isAcceptPrivate());
    EXPECT_EQ(PlayerDataManager::loginTimes(), 3);
    PlayerDataManager::isAcceptPrivate(false);
    EXPECT_EQ(AccountDataManager::GetLong(SampleDataKey::isAcceptPrivate, -1), 0);
    AccountDataManager::SetLong(SampleDataKey::isAcceptPrivate, 2, false);
    EXPECT_FALSE(PlayerDataManager::isAcceptPrivate()) << "only 1 means accepted";
}

TEST_F(PlayerDataManagerTest, TheInstallTimeIsTheFirstStartAndIsKept) {
    plat::PreferenceStore& preferences = plat::PreferenceStore::Shared();
    // Without a stored time, the next call must take the current one and store it as ticks.
    preferences.DeleteKey(SampleDataKey::installGameTime);
    EXPECT_EQ(PlayerDataManager::InstallTime(), kNow);
    EXPECT_EQ(preferences.GetString(SampleDataKey::installGameTime), std::to_string(kNow.ToTicks()));

    plat::WallClock::SetFixedNow(plat::LocalDateTime{2020, 1, 2}.ToTicks());
    EXPECT_EQ(PlayerDataManager::InstallTime(), kNow);
    // A second store on the same file shows what was written, not what the shared one holds in
    // memory.
    plat::PreferenceStore reread(preferences.FilePath());
    EXPECT_EQ(reread.GetString(SampleDataKey::installGameTime), std::to_string(kNow.ToTicks()))
        << "the first start is on disk at once";

    // The clock already stands in 2020, yet the date is that of the install time.
    PlayerDataManager::DoFirstLoginThing();
    EXPECT_EQ(PlayerData::i()->firstLoginTime, "2019-07-25");
}

TEST_F(PlayerDataManagerTest, AnInstallTimeThatIsNoTicksStartsAgainFromNow) {
    plat::PreferenceStore& preferences = plat::PreferenceStore::Shared();
    // The texts are empty, not a number, negative, and twenty digits long, which is more than 64
    // bits can hold.
    for (const char* stored : {"", "soon", "-5", "99999999999999999999"}) {
        preferences.SetString(SampleDataKey::installGameTime, stored);
        EXPECT_EQ(PlayerDataManager::InstallTime(), kNow) << stored;
    }
}

TEST_F(PlayerDataManagerTest, AGuestGetsANameOfSixDigitsThatIsNotSaved) {
    // The digits are drawn one at a time, so 1, 9, 5, 2, 8, 3 become "195283" after the prefix.
    auto script = std::make_shared<plat::ScriptedRandom>(std::initializer_list<int>{1, 9, 5, 2, 8, 3});
    plat::Random::SetSource(script);
    EXPECT_EQ(PlayerDataManager::GetPlayerName(), "G_195283");
    EXPECT_EQ(PlayerData::i()->name, "G_195283");
    EXPECT_EQ(PlayerDataManager::GetPlayerName(), "G_195283") << "the name is drawn once";
    // The script held just six numbers, and the second call needed none.
    EXPECT_EQ(script->remainingInts(), 0u);
    EXPECT_FALSE(AccountDataManager::HasKey(SampleDataKey::playerDatakey));
    // The random source is shared by the whole process, so the script must not stay in place for
    // later tests.
    plat::Random::Reset();
}

} // namespace
} // namespace bingo::test
