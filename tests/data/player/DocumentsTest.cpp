/*
 * Checks the three documents of an account: profile, progress and preferences. i() reads a
 * document from the account's store on first use and keeps the instance while the account is open.
 * Save writes it back, Destroy saves and drops it, and ReInit replaces the profile or the progress
 * from server text. Saving either of those two raises the version, which the profile holds. With
 * no account open, a read gives a default that is not kept.
 */
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/SampleDataKey.h"
#include "tests/data/player/PlayerDocumentsFixture.h"
#include "toolkit/base/JsonError.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::LogType;

// The tests compare whole strings, so key order and spelling count, eamil and diamonCount
// included. A renamed key would no longer match the documents already stored.
constexpr const char* kDefaultPlayerDataJson =
    R"({"uniqueId":"","gameId":"","name":"","headPicPath":"","coinCount":5000,"diamonCount":10,)"
    R"("playerLevel":1,"exper":0,"inviteCode":"","invitePeople":"","inviteReward":0,"eamil":"","gender":1,)"
    R"("firstLoginTime":"","publicInfo":true,"allowAddFriends":true,"likeCount":0,"friendsCount":0,)"
    R"("playerBuyRemoveAd":false,"rateGameSate":0,"playerType":1,"version":1})";

// Unset and empty are written differently: playerBreakEggSave is null, while aleryHaveDaubs is an
// empty list.
constexpr const char* kDefaultKXPlayerJson =
    R"({"power":"","keyCount":5,"smallLevelOpen":1,"cardCollectData":"","specilBoundsTimes":0,)"
    R"("allBingoCount":0,"allFinishPlazzCount":0,"allRounderTimes":0,"allPlayCardCount":0,"aleryHaveDaubs":[],)"
    R"("playerBreakEggSave":null,"smallLevelRewards":null,"taskData":"","unlockCardCount":2,"plazzData":"",)"
    R"("nowLevelPlayTimes":0,"lastLoginSeasonId":0})";

// An unset time is written as the first day of year 1, not as null.
constexpr const char* kDefaultKXOtherJson =
    R"({"canNotifications":true,"lastRounderBetTimes":1,"isAutoDaub":false,"isHintNumber":false,)"
    R"("callNumberSpeed":2,"useDaudName":"","useDaudIndex":1,"daudUseColorIndex":4,"useCardItemColorIndex":1,)"
    R"("buyOtherSelectItem":null,"lastGetRecommonFriendsTime":"0001-01-01T00:00:00","isGetFirstReward":false,)"
    R"("doubleBetIndex":null,"captureScreens":[],"isFirstByCoinAndDimon":true,"jumpLastVersion":""})";

using DocumentsTest = PlayerDocumentsFixture;

TEST_F(DocumentsTest, AFreshAccountGivesTheDefaultDocuments) {
    const auto player = PlayerData::i();
    EXPECT_EQ(player->coinCount, 5000);
    EXPECT_EQ(player->diamonCount, 10);
    EXPECT_EQ(player->playerLevel, 1);
    EXPECT_EQ(player->version, 1);
    EXPECT_EQ(KXPlayer::i()->keyCount, 5);
    EXPECT_EQ(KXPlayer::i()->power, "");
    EXPECT_EQ(KXOther::i()->callNumberSpeed, 2);
    EXPECT_EQ(KXOther::i()->daudUseColorIndex, 4);
    EXPECT_EQ(PlayerData::i(), player) << "the instance is kept while the account is open";

    EXPECT_EQ(PlayerData::ToJson(), kDefaultPlayerDataJson);
    EXPECT_EQ(KXPlayer::ToJson(), kDefaultKXPlayerJson);
    // There is something to save because the checks above have already made the instance; without
    // one, Save stores nothing.
    KXOther::Save(false);
    EXPECT_EQ(Stored(SampleDataKey::KXOtherDatakey), kDefaultKXOtherJson);
}

TEST_F(DocumentsTest, SavedDocumentsComeBackAfterARestart) {
    const auto player = PlayerData::i();
    // The quotes need escaping in JSON, and the coin count below does not fit into 32 bits.
    player->name = "Ann \"the daubber\"";
    player->coinCount = 12'345'678'901;
    player->allowAddFriends = false;
    PlayerData::Save(true);
    // Copied here to hold the version that this save stored. KXPlayer::Save below raises the
    // version again, but in memory, so the restart brings back the one copied.
    const PlayerData savedPlayer = *player;

    const auto progress = KXPlayer::i();
    progress->keyCount = 9;
    progress->aleryHaveDaubs = {1, 3};
    progress->playerBreakEggSave = std::vector<ToolsItem>{{ItemType::Diamond, 50}, {ItemType::Coin, 5000}};
    progress->smallLevelRewards = std::vector<ItemType>{ItemType::Coin, ItemType::Key};
    KXPlayer::Save(true);

    const auto other = KXOther::i();
    other->isAutoDaub = true;
    other->buyOtherSelectItem = std::vector<ItemType>{ItemType::PreventBadBingo};
    // The last number is milliseconds: 250 is written as .25, without the trailing zero.
    other->lastGetRecommonFriendsTime = {2019, 7, 24, 18, 5, 30, 250};
    other->captureScreens = {"shot-1.png"};
    KXOther::Save(true);

    const KXPlayer savedProgress = *progress;
    const KXOther savedOther = *other;
    Restart();

    EXPECT_NE(PlayerData::i(), player);
    EXPECT_EQ(*PlayerData::i(), savedPlayer);
    EXPECT_EQ(*KXPlayer::i(), savedProgress);
    EXPECT_EQ(*KXOther::i(), savedOther);
    EXPECT_NE(Stored(SampleDataKey::KXPlayerDatakey).find(R"("smallLevelRewards":[1,4])"), std::string::npos)
        << "enumerations are written as numbers";
    EXPECT_NE(Stored(SampleDataKey::KXOtherDatakey)
                  .find(R"("lastGetRecommonFriendsTime":"2019-07-24T18:05:30.25")"),
              std::string::npos);
}

TEST_F(DocumentsTest, SavesWithoutAFileWriteStayInMemory) {
    PlayerData::i()->coinCount = 1;
    PlayerData::Save(false);
    EXPECT_EQ(PlayerData::DecodeJson(Stored(SampleDataKey::playerDatakey))->coinCount, 1);
    // The store already holds 1, but no file was written, so after the restart the default of 5000
    // is back.
    Restart();
    EXPECT_EQ(PlayerData::i()->coinCount, 5000);
}

TEST_F(DocumentsTest, EverySaveOfTheProfileOrTheProgressRaisesTheVersion) {
    // The instances have to exist first, because a save without one stores nothing.
    static_cast<void>(PlayerData::i());
    static_cast<void>(KXPlayer::i());
    static_cast<void>(KXOther::i());
    PlayerData::Save(false);
    const std::int64_t before = PlayerData::DecodeJson(Stored(SampleDataKey::playerDatakey))->version;
    const std::string storedProfile = Stored(SampleDataKey::playerDatakey);

    KXPlayer::Save(false);
    KXPlayer::Save(false);
    EXPECT_EQ(PlayerData::i()->version, before + 2) << "the progress raises the version in memory";
    EXPECT_EQ(Stored(SampleDataKey::playerDatakey), storedProfile) << "but does not store the profile";

    KXOther::Save(false);
    EXPECT_EQ(PlayerData::i()->version, before + 2) << "the preferences do not count";

    // The two raises by the progress were waiting in memory. This save adds its own and stores all
    // three, hence before + 3.
    PlayerData::Save(false);
    EXPECT_EQ(PlayerData::DecodeJson(Stored(SampleDataKey::playerDatakey))->version, before + 3);
}

TEST_F(DocumentsTest, DestroySavesAndTheNextUseReadsTheStoreAgain) {
    const auto player = PlayerData::i();
    player->gameId = "10001";
    PlayerData::Destroy(false);
    const auto reloaded = PlayerData::i();
    EXPECT_NE(reloaded, player);
    EXPECT_EQ(reloaded->gameId, "10001");
    // A new profile has version 1, and the save made by Destroy raises it to 2.
    EXPECT_EQ(reloaded->version, 2);

    KXOther::i()->jumpLastVersion = "1.2.0";
    KXOther::Destroy(false);
    EXPECT_EQ(KXOther::i()->jumpLastVersion, "1.2.0");
}

TEST_F(DocumentsTest, SavingWithNoInstanceStoresNothing) {
    // Nothing has called i() yet, and Save does not make an instance itself, so no default
    // document gets into the store.
    PlayerData::Save(true);
    KXPlayer::Save(true);
    KXOther::Save(true);
    EXPECT_FALSE(AccountDataManager::HasKey(SampleDataKey::playerDatakey));
    EXPECT_FALSE(AccountDataManager::HasKey(SampleDataKey::KXPlayerDatakey));
    EXPECT_FALSE(AccountDataManager::HasKey(SampleDataKey::KXOtherDatakey));
}

TEST_F(DocumentsTest, ReInitReplacesTheProfileFromServerTextWithoutSaving) {
    PlayerData::i()->coinCount = 100;
    PlayerData::Save(false);
    const std::string stored = Stored(SampleDataKey::playerDatakey);

    // The server's text: its own key order, a key the client does not know, fields left out.
    PlayerData::ReInit(R"({"version":40,"gameId":"20002","coinCount":7000,"vipLevel":3})");
    const auto player = PlayerData::i();
    EXPECT_EQ(player->gameId, "20002");
    EXPECT_EQ(player->coinCount, 7000);
    // The server's version is taken as it is, without a raise, because ReInit is not a save.
    EXPECT_EQ(player->version, 40);
    EXPECT_EQ(player->diamonCount, 10) << "a field the text leaves out keeps its default";
    EXPECT_EQ(Stored(SampleDataKey::playerDatakey), stored);

    // Empty text is ignored and broken text throws. In both cases the former instance stays, so
    // the text has to be parsed in full before anything is replaced.
    PlayerData::ReInit("");
    EXPECT_EQ(PlayerData::i(), player);
    EXPECT_THROW(PlayerData::ReInit(R"({"coinCount":)"), JsonError);
    EXPECT_EQ(PlayerData::i(), player);
}

TEST_F(DocumentsTest, KXPlayerReInitReplacesTheProgress) {
    KXPlayer::i()->keyCount = 1;
    // An enumeration is read by its name or by its number: "Coin" and 9, which is Xp.
    KXPlayer::ReInit(R"({"keyCount":12,"aleryHaveDaubs":[2],"smallLevelRewards":["Coin",9]})");
    EXPECT_EQ(KXPlayer::i()->keyCount, 12);
    EXPECT_EQ(KXPlayer::i()->aleryHaveDaubs, std::vector<std::int32_t>{2});
    EXPECT_EQ(KXPlayer::i()->smallLevelRewards, (std::vector<ItemType>{ItemType::Coin, ItemType::Xp}));
    EXPECT_FALSE(AccountDataManager::HasKey(SampleDataKey::KXPlayerDatakey));
    KXPlayer::ReInit("");
    EXPECT_EQ(KXPlayer::i()->keyCount, 12);
}

TEST_F(DocumentsTest, DecodeJsonMakesAProfileWithoutKeepingIt) {
    // Empty text gives null, so a caller has to check the result. A decoded profile stands apart
    // from the account's own, whose name stays empty below.
    EXPECT_EQ(PlayerData::DecodeJson(""), nullptr);
    const auto other = PlayerData::DecodeJson(R"({"name":"Bob","playerLevel":7})");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->name, "Bob");
    EXPECT_EQ(other->playerLevel, 7);
    EXPECT_EQ(PlayerData::i()->name, "");
}

TEST_F(DocumentsTest, DocumentsReadWithTheStoreClosedAreNotKeptNorSavedOverTheProfile) {
    PlayerData::i()->coinCount = 777;
    KXPlayer::i()->keyCount = 8;
    KXOther::i()->isHintNumber = true;
    // Each Destroy saves its document while the store is still open. The profile goes last because
    // saving the progress raises its version.
    KXPlayer::Destroy(true);
    KXOther::Destroy(true);
    PlayerData::Destroy(true);
    AccountDataManager::Close(false);

    console_.Clear();
    const auto early = PlayerData::i();
    EXPECT_EQ(early->coinCount, 5000);
    EXPECT_EQ(KXPlayer::i()->keyCount, 5);
    EXPECT_FALSE(KXOther::i()->isHintNumber);
    EXPECT_TRUE(console_.Contains(LogType::Error, "PlayerData was read while no account is open"));
    EXPECT_TRUE(console_.Contains(LogType::Error, "KXPlayer was read while no account is open"));
    EXPECT_TRUE(console_.Contains(LogType::Error, "KXOther was read while no account is open"));
    EXPECT_NE(PlayerData::i(), early) << "each read while closed makes a new default";
    // The reads above left no kept instance, so this save has nothing to write. Otherwise the
    // default 5000 coins could replace the stored 777.
    PlayerData::Save(true);

    Open();
    EXPECT_EQ(PlayerData::i()->coinCount, 777);
    EXPECT_EQ(KXPlayer::i()->keyCount, 8);
    EXPECT_TRUE(KXOther::i()->isHintNumber);
    PlayerData::Save(true);
    EXPECT_EQ(PlayerData::DecodeJson(Stored(SampleDataKey::playerDatakey))->coinCount, 777);
}

struct ColourCase {
    std::int32_t stored;
    std::int32_t read;
    bool warned;
};

class DauberColourTest : public PlayerDocumentsFixture, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(DauberColourTest, AStoredColourOutsideTheTableReadsAsTheDefault) {
    const ColourCase& sample = GetParam();
    // The text is stored before the first KXOther::i(), because a kept instance would not read the
    // store again.
    AccountDataManager::SetString(SampleDataKey::KXOtherDatakey,
                                  R"({"daudUseColorIndex":)" + std::to_string(sample.stored) + "}", false);
    EXPECT_EQ(KXOther::i()->daudUseColorIndex, sample.read);
    EXPECT_EQ(console_.Contains(LogType::Warning, "dauber colour"), sample.warned);
}

// Valid indexes run from 0 to 7. The values -1 and 8 are the nearest outside, and 2147483647 is
// the largest 32-bit one, where a check that adds 1 would overflow. These three read as the
// default 4, with a warning.
INSTANTIATE_TEST_SUITE_P(Indexes, DauberColourTest,
                         ::testing::Values(ColourCase{0, 0, false}, ColourCase{7, 7, false},
                                           ColourCase{8, 4, true}, ColourCase{-1, 4, true},
                                           ColourCase{2147483647, 4, true}));

} // namespace
} // namespace bingo::test
