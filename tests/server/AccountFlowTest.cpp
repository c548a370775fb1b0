/*
 * Drives the server through real client connections and checks the life of an account:
 * registering, logging in, uploading whole documents, syncing single values, claiming the first
 * reward and moving guest data. Most tests log a client in, send requests, and compare both the
 * answer's code and what FindAccount shows in the store. The version ties them together: an upload
 * sets it, a sync leaves it, and a login compares the device's version with the stored one to
 * choose which side sends its documents. Requests that are refused must leave the stored account
 * as it was.
 */
#include "data/net/NetDefine.h"
#include "data/net/NetworkCode.h"
#include "tests/server/ServerFixture.h"
#include "toolkit/base/JsonWriter.h"

#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

namespace bingo::server::test {

namespace {

using Accounts = ServerFixture;

// Builds a profile document with a fixed name and level, so callers vary just the ids and the
// coins. Tests also use it as the expected stored text, which works because the same arguments
// give the same text, byte for byte.
std::string ProfileText(const std::string& uniqueId, const std::string& gameId, std::int64_t coins) {
    return JsonWriter::Write(JsonObject{{"uniqueId", uniqueId},
                                        {"gameId", gameId},
                                        {"name", "Ann"},
                                        {"coinCount", coins},
                                        {"playerLevel", 3}},
                             JsonWriter::Style::Compact);
}

TEST_F(Accounts, HeartbeatIsAnsweredWithFrameFiveUntilTurnedOff) {
    auto client = Connect();
    EXPECT_EQ(client->Ask(NetMessage::HeartBet, std::string()).id, NetMessage::HeartBet);

    // With answers off, the round trip gives the server time to handle the heartbeat. Without it
    // the last check could pass just because no answer had arrived yet.
    server_->AnswerHeartbeats(false);
    client->Send(NetMessage::HeartBet, std::string());
    client->RoundTrip();
    EXPECT_FALSE(client->Holds(NetMessage::HeartBet));
}

TEST_F(Accounts, RegisterLoginAndSyncInBothDirections) {
    auto device = Connect();
    const auto registered =
        device->Ask(NetMessage::Register, JsonObject{{"UniqueId", "mac-1"}, {"UserType", 1}});
    ASSERT_EQ(CodeOf(registered), NetworkCode::SuccessCode);
    // The default here is the opposite of the expected value, so an answer without the field fails
    // the check instead of passing by accident. The other flag checks do the same.
    EXPECT_FALSE(MiniJsonExtensions::GetBool(MsgOf(registered), "IsOldUser", true));
    EXPECT_FALSE(MiniJsonExtensions::GetBool(MsgOf(registered), "IsNeedCopy", true));
    const std::string gameId = MiniJsonExtensions::GetString(MsgOf(registered), "GameId").ValueOr("");
    ASSERT_FALSE(gameId.empty());

    const JsonObject login{{"UniqueId", "mac-1"}, {"GameId", gameId}, {"Version", 5}};
    // A sync before any upload has no documents to change.
    EXPECT_EQ(CodeOf(device->Ask(NetMessage::PlayerDataRealTimeSync,
                                 JsonObject{{"SyncType", 3}, {"SyncData", "Eve"}, {"Version", 9}})),
              NetworkCode::FailCode);
    // The device names version 5 while nothing has been uploaded yet, so the device counts as
    // newer and is told to send its documents up.
    const auto deviceNewer = device->Ask(NetMessage::Login, login);
    EXPECT_EQ(CodeOf(deviceNewer), NetworkCode::SuccessCode);
    EXPECT_EQ(MiniJsonExtensions::GetInt(deviceNewer.body, "SyncDir"), NetDefine::DataSyncDir_C_S);

    const auto stored = device->Ask(NetMessage::UpdatePlayerDetail,
                                    JsonObject{{"PlayerData", ProfileText("mac-1", gameId, 50)},
                                               {"KXPlayer", "{\"keyCount\":5}"},
                                               {"Version", 6}});
    EXPECT_EQ(CodeOf(stored), NetworkCode::SuccessCode);
    EXPECT_EQ(server_->FindAccount("mac-1")->version, 6);

    // A login without a version counts as older than the stored 6, so the direction is from server
    // to device.
    const auto missingVersion =
        device->Ask(NetMessage::Login, JsonObject{{"UniqueId", "mac-1"}, {"GameId", gameId}});
    EXPECT_EQ(MiniJsonExtensions::GetInt(missingVersion.body, "SyncDir"), NetDefine::DataSyncDir_S_C);

    const auto equal =
        device->Ask(NetMessage::Login, JsonObject{{"UniqueId", "mac-1"}, {"GameId", gameId}, {"Version", 6}});
    EXPECT_EQ(MiniJsonExtensions::GetInt(equal.body, "SyncDir"), NetDefine::DataSyncDir_None);

    // One sync changes values in both stored documents: coins go from 50 to 900 and the level from
    // 3 to 4 in the profile, and keys go from 5 to 8 in KXPlayer. The sync spells its keys with a
    // capital first letter, the documents with a small one.
    const auto synced =
        device->Ask(NetMessage::PlayerDataRealTimeSync,
                    JsonObject{{"SyncType", 1},
                               {"SyncData", "{\"CoinCount\":900,\"KeyCount\":8,\"PlayerLevel\":4}"},
                               {"Version", 6}});
    EXPECT_EQ(CodeOf(synced), NetworkCode::SuccessCode);
    EXPECT_EQ(server_->FindAccount("mac-1")->version, 6) << "a sync leaves the version of the last upload";

    // A device that had the server's documents brought down gets the synced mirror.
    const auto serverNewer =
        device->Ask(NetMessage::Login, JsonObject{{"UniqueId", "mac-1"}, {"GameId", gameId}, {"Version", 5}});
    EXPECT_EQ(MiniJsonExtensions::GetInt(serverNewer.body, "SyncDir"), NetDefine::DataSyncDir_S_C);
    EXPECT_EQ(MiniJsonExtensions::GetLong(MsgOf(serverNewer), "Version"), 6);
    // The documents travel as JSON text inside the JSON message, so each has to be decoded a
    // second time before its values can be read.
    const auto profile = MiniJsonExtensions::DecodeJson(
        MiniJsonExtensions::GetString(MsgOf(serverNewer), "PlayerData").ValueOr(""));
    EXPECT_EQ(MiniJsonExtensions::GetLong(profile, "coinCount"), 900);
    EXPECT_EQ(MiniJsonExtensions::GetInt(profile, "playerLevel"), 4);
    const auto progress = MiniJsonExtensions::DecodeJson(
        MiniJsonExtensions::GetString(MsgOf(serverNewer), "KXPlayer").ValueOr(""));
    EXPECT_EQ(MiniJsonExtensions::GetInt(progress, "keyCount"), 8);

    // Registering a known id again makes no second account: it reports an old user and hands back
    // the game id given the first time.
    const auto again = device->Ask(NetMessage::Register, JsonObject{{"UniqueId", "mac-1"}, {"UserType", 1}});
    EXPECT_TRUE(MiniJsonExtensions::GetBool(MsgOf(again), "IsOldUser", false));
    EXPECT_EQ(MiniJsonExtensions::GetString(MsgOf(again), "GameId").ValueOr(""), gameId);
}

// A version given as an array and a registration without a UniqueId both count as unreadable
// bodies. The first comes from a client that is already logged in with correct ids, so the code
// can be put down to the version alone.
TEST_F(Accounts, BodyValuesOfTheWrongKindGetTheJsonErrorCode) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "ann");
    const auto answer = client->Ask(
        NetMessage::Login, JsonObject{{"UniqueId", "ann"}, {"GameId", gameId}, {"Version", JsonArray{1}}});
    EXPECT_EQ(CodeOf(answer), NetworkCode::JosnErrorCode);
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::Register, JsonObject{{"Name", "no id"}})),
              NetworkCode::JosnErrorCode);
}

// Covers an id the server does not know and a known id with a game id that is not its own. Both
// get the same code.
TEST_F(Accounts, UnknownAccountOrWrongGameIdGetsCodeTwo) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "known");
    auto other = Connect();
    EXPECT_EQ(CodeOf(other->Ask(NetMessage::Login, JsonObject{{"UniqueId", "nobody"}, {"GameId", gameId}})),
              NetworkCode::NotFindUserCode);
    EXPECT_EQ(CodeOf(other->Ask(NetMessage::Login, JsonObject{{"UniqueId", "known"}, {"GameId", "999"}})),
              NetworkCode::NotFindUserCode);
}

TEST_F(Accounts, LoginOrReconnectElsewherePushesForcedOfflineToTheOlderConnection) {
    for (const int takeover : {NetMessage::Login, NetMessage::ReConnectServer}) {
        SCOPED_TRACE(takeover);
        auto first = Connect();
        const std::string gameId = LogIn(*first, "ann");
        auto second = Connect();
        EXPECT_EQ(CodeOf(second->Ask(takeover, JsonObject{{"UniqueId", "ann"}, {"GameId", gameId}})),
                  NetworkCode::SuccessCode);

        // This message is pushed to the first connection without a request from it, so it is taken
        // from what has arrived and not asked for.
        EXPECT_EQ(CodeOf(first->Take(NetMessage::ForceOfflinePlayer)), NetworkCode::ServerNotifiCode);
        // The older connection no longer acts for the account.
        EXPECT_EQ(CodeOf(first->Ask(NetMessage::PlayerDataRealTimeSync,
                                    JsonObject{{"SyncType", 3}, {"SyncData", "Eve"}, {"Version", 1}})),
                  NetworkCode::FailCode);
        // The name is still the one from the login and not "Eve", which shows that the refused
        // sync changed nothing.
        EXPECT_EQ(server_->FindAccount("ann")->name, "ann");
    }
}

TEST_F(Accounts, RequestsBeforeLoginAreRefused) {
    auto client = Connect();
    // One body serves all five ids. It carries the sync, room and level fields together, so the
    // refusals do not hang on those fields being absent.
    for (const int id :
         {NetMessage::PlayerDataRealTimeSync, NetMessage::UpdatePlayerDetail, NetMessage::PlayerInOutRoom,
          NetMessage::GetFirstLoginReward, NetMessage::PlayerSelectCard}) {
        EXPECT_EQ(CodeOf(client->Ask(
                      id, JsonObject{{"SyncType", 3}, {"SyncData", "x"}, {"Code", 1}, {"GameLevel", 1}})),
                  NetworkCode::FailCode)
            << id;
    }
}

TEST_F(Accounts, UploadNamingAnotherAccountIsRefused) {
    auto victim = Connect();
    const std::string victimId = LogIn(*victim, "victim");
    auto client = Connect();
    const std::string ownId = LogIn(*client, "mallory");

    // The connection is logged in to its own account, but the profile inside the upload carries
    // the ids of the other one. Neither account may take the version 40, so both must still stand
    // at 0.
    const auto refused = client->Ask(
        NetMessage::UpdatePlayerDetail,
        JsonObject{{"PlayerData", ProfileText("victim", victimId, 1)}, {"KXPlayer", "{}"}, {"Version", 40}});
    EXPECT_EQ(CodeOf(refused), NetworkCode::FailCode);
    EXPECT_EQ(server_->FindAccount("victim")->version, 0);
    EXPECT_EQ(server_->FindAccount("mallory")->version, 0);
    // With equal game ids the profile would differ from the sender's own in the UniqueId alone,
    // and the refusal would show less.
    EXPECT_NE(ownId, victimId);
}

TEST_F(Accounts, FirstLoginRewardIsRecordedOnceAndLeavesTheDocuments) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "ann");
    (void)client->Ask(
        NetMessage::UpdatePlayerDetail,
        JsonObject{{"PlayerData", ProfileText("ann", gameId, 7)}, {"KXPlayer", "{}"}, {"Version", 4}});
    // The reward is JSON text held in the Msg field, so the server has to decode it apart from the
    // body around it.
    const JsonObject ask{{"Msg", "{\"type\":\"Coin\",\"count\":100,\"detail\":\"\"}"}};

    EXPECT_EQ(CodeOf(client->Ask(NetMessage::GetFirstLoginReward, ask)), NetworkCode::SuccessCode);
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::GetFirstLoginReward, ask)), NetworkCode::EmptyResultCode);

    // The device credits what it asked for; what the server holds changes with its next upload only.
    const auto account = server_->FindAccount("ann");
    // The whole text is compared: the coins are still 7 and not 107 after a granted reward of 100,
    // and the version stays at 4.
    EXPECT_EQ(account->playerData, ProfileText("ann", gameId, 7));
    EXPECT_EQ(account->version, 4);
    EXPECT_TRUE(account->firstRewardGiven);
}

// An account without documents can still be granted the reward. The grant is a flag on the
// account, so the version stays 0 and a later login still sees that nothing was uploaded.
TEST_F(Accounts, FirstLoginRewardIsRecordedBeforeAnyUpload) {
    auto client = Connect();
    (void)LogIn(*client, "ann");
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::GetFirstLoginReward,
                                 JsonObject{{"Msg", "{\"type\":\"Coin\",\"count\":500,\"detail\":\"\"}"}})),
              NetworkCode::SuccessCode);
    EXPECT_TRUE(server_->FindAccount("ann")->firstRewardGiven);
    EXPECT_EQ(server_->FindAccount("ann")->version, 0);
}

TEST_F(Accounts, NumbersBeyondTheirRangesAreRefusedAndTheStoreKept) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "ann");
    // One less than this, 9223372036854775806, is what gets stored. A double cannot hold that
    // number and would round it to 9223372036854775808, so reading it back exactly also shows that
    // coins stay whole numbers on the way.
    constexpr std::int64_t kMostCoins = std::numeric_limits<std::int64_t>::max();
    ASSERT_EQ(CodeOf(client->Ask(NetMessage::UpdatePlayerDetail,
                                 JsonObject{{"PlayerData", ProfileText("ann", gameId, kMostCoins - 1)},
                                            {"KXPlayer", "{}"},
                                            {"Version", 4}})),
              NetworkCode::SuccessCode);

    // A reward request that does not read records no grant.
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::GetFirstLoginReward, JsonObject{{"Msg", "{\"type\":"}})),
              NetworkCode::JosnErrorCode);
    // Keys beyond their 32 bits on the device.
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::PlayerDataRealTimeSync,
                                 JsonObject{{"SyncType", 1},
                                            {"SyncData", "{\"CoinCount\":5,\"KeyCount\":4294967296}"},
                                            {"Version", 5}})),
              NetworkCode::FailCode);
    // Uploads of a level beyond its 32 bits, of coins beyond their 64, and of a negative version.
    for (const JsonObject& upload :
         {JsonObject{{"PlayerData", "{\"playerLevel\":4294967296}"}, {"KXPlayer", "{}"}, {"Version", 5}},
          JsonObject{{"PlayerData", "{\"coinCount\":1e30}"}, {"KXPlayer", "{}"}, {"Version", 5}},
          JsonObject{{"PlayerData", ProfileText("ann", gameId, 1)}, {"KXPlayer", "{}"}, {"Version", -1}}}) {
        // 4294967296 is 2 to the power of 32 and would turn into 0 if it were cut to 32 bits,
        // while 1e30 is far above the 64-bit limit of about 9.2e18. Each must be refused, not cut
        // down to fit.
        EXPECT_EQ(CodeOf(client->Ask(NetMessage::UpdatePlayerDetail, upload)), NetworkCode::FailCode);
    }

    const auto account = server_->FindAccount("ann");
    // The refused sync also named a valid CoinCount of 5. The old coins here show that a request
    // with one bad value is dropped whole, with no part of it applied.
    EXPECT_EQ(MiniJsonExtensions::GetLong(MiniJsonExtensions::DecodeJson(account->playerData), "coinCount"),
              kMostCoins - 1);
    EXPECT_EQ(account->kxPlayer, "{}");
    EXPECT_EQ(account->version, 4);
    EXPECT_FALSE(account->firstRewardGiven);
}

TEST_F(Accounts, SyncsLeaveTheVersionSoTheDeviceThatUploadedSendsItsWholeStateAtItsNextLogin) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "ann");
    constexpr std::int64_t kUploaded = 12;
    ASSERT_EQ(CodeOf(client->Ask(NetMessage::UpdatePlayerDetail,
                                 JsonObject{{"PlayerData", ProfileText("ann", gameId, 10)},
                                            {"KXPlayer", "{\"keyCount\":1}"},
                                            {"Version", kUploaded}})),
              NetworkCode::SuccessCode);
    // The device counts each change it syncs; the syncs name its new version.
    for (const char* wealth : {"{\"CoinCount\":20}", "{\"CoinCount\":30}"}) {
        ASSERT_EQ(CodeOf(client->Ask(
                      NetMessage::PlayerDataRealTimeSync,
                      JsonObject{{"SyncType", 1}, {"SyncData", wealth}, {"Version", kUploaded + 1}})),
                  NetworkCode::SuccessCode);
    }
    // Had the syncs raised the stored version to 13, the login below with 13 would count as equal,
    // and the device would not be asked for its documents. The keyCount of 7, which no sync
    // mentioned, would then stay behind on the device.
    EXPECT_EQ(server_->FindAccount("ann")->version, kUploaded);

    const auto login = client->Ask(
        NetMessage::Login, JsonObject{{"UniqueId", "ann"}, {"GameId", gameId}, {"Version", kUploaded + 1}});
    EXPECT_EQ(MiniJsonExtensions::GetInt(login.body, "SyncDir"), NetDefine::DataSyncDir_C_S);
    // The coins are 30, the value of the second sync, so the upload agrees with what was already
    // mirrored, while keyCount brings something new.
    const std::string whole = ProfileText("ann", gameId, 30);
    ASSERT_EQ(CodeOf(client->Ask(NetMessage::UpdatePlayerDetail, JsonObject{{"PlayerData", whole},
                                                                            {"KXPlayer", "{\"keyCount\":7}"},
                                                                            {"Version", kUploaded + 1}})),
              NetworkCode::SuccessCode);
    const auto account = server_->FindAccount("ann");
    EXPECT_EQ(account->version, kUploaded + 1);
    EXPECT_EQ(account->playerData, whole);
    EXPECT_EQ(account->kxPlayer, "{\"keyCount\":7}");
}

// The stored version is the largest 64-bit number. Adding one to it in a sync would overflow, and
// taking over the sync's 6 would make the login with version 6 count as equal. The sync must
// change the name and nothing about the version.
TEST_F(Accounts, AVersionAtItsEndStaysThroughSync) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "ann");
    constexpr std::int64_t kLastVersion = std::numeric_limits<std::int64_t>::max();
    ASSERT_EQ(CodeOf(client->Ask(NetMessage::UpdatePlayerDetail,
                                 JsonObject{{"PlayerData", ProfileText("ann", gameId, 1)},
                                            {"KXPlayer", "{}"},
                                            {"Version", kLastVersion}})),
              NetworkCode::SuccessCode);

    EXPECT_EQ(CodeOf(client->Ask(NetMessage::PlayerDataRealTimeSync,
                                 JsonObject{{"SyncType", 3}, {"SyncData", "Eve"}, {"Version", 6}})),
              NetworkCode::SuccessCode);
    EXPECT_EQ(server_->FindAccount("ann")->version, kLastVersion);
    EXPECT_EQ(server_->FindAccount("ann")->name, "Eve");
    // The stored documents are still the newer ones.
    const auto login =
        client->Ask(NetMessage::Login, JsonObject{{"UniqueId", "ann"}, {"GameId", gameId}, {"Version", 6}});
    EXPECT_EQ(MiniJsonExtensions::GetInt(login.body, "SyncDir"), NetDefine::DataSyncDir_S_C);
}

TEST_F(Accounts, StoreIsReadableByItsOwnerOnly) {
    // Masking with all group and other bits leaves none when just the owner has access: mode 0600
    // gives 0, while 0640 would leave 040. A file that does not exist fails too, because its
    // permissions are reported as unknown, which has those bits set.
    const auto permissions =
        std::filesystem::status(TestSettings().dataFolder / AccountStore::kFileName).permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

// A copy is allowed to the connection that registered the new id and named the guest id while
// doing so. Knowing both ids is not enough, as the refused connection shows. After the copy the
// new account has the guest's version 12 and keeps its own game id, and the guest account is gone.
TEST_F(Accounts, GuestDataMovesToTheNewIdOnlyForTheRegisteringConnection) {
    auto guest = Connect();
    const std::string guestGameId = LogIn(*guest, "mac-9");
    (void)guest->Ask(NetMessage::UpdatePlayerDetail,
                     JsonObject{{"PlayerData", ProfileText("mac-9", guestGameId, 70)},
                                {"KXPlayer", "{}"},
                                {"Version", 12}});
    // Has to come before the registration, because the answer to that request carries IsNeedCopy.
    server_->AskDataCopy(true);

    auto stranger = Connect();
    EXPECT_EQ(CodeOf(stranger->Ask(NetMessage::CopyDataGustToFB,
                                   JsonObject{{"GustID", "mac-9"}, {"FBId", "fb-1"}})),
              NetworkCode::FailCode);

    auto device = Connect();
    const auto registered = device->Ask(
        NetMessage::Register, JsonObject{{"UniqueId", "fb-1"}, {"GustUniqueId", "mac-9"}, {"UserType", 2}});
    EXPECT_TRUE(MiniJsonExtensions::GetBool(MsgOf(registered), "IsNeedCopy", false));
    const std::string newGameId = MiniJsonExtensions::GetString(MsgOf(registered), "GameId").ValueOr("");

    const auto copied =
        device->Ask(NetMessage::CopyDataGustToFB, JsonObject{{"GustID", "mac-9"}, {"FBId", "fb-1"}});
    EXPECT_EQ(CodeOf(copied), NetworkCode::SuccessCode);
    EXPECT_EQ(MiniJsonExtensions::GetString(MsgOf(copied), "UniqueId").ValueOr(""), "fb-1");
    EXPECT_EQ(MiniJsonExtensions::GetString(MsgOf(copied), "GameId").ValueOr(""), newGameId);
    EXPECT_EQ(server_->FindAccount("fb-1")->version, 12);
    EXPECT_FALSE(server_->FindAccount("mac-9"));
}

TEST_F(Accounts, LongTextsTravelGzippedBothWays) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "ann");
    // Three thousand equal letters make the upload and the reply long and easy to compress. The
    // login names version 1 against the stored 3, so the server sends the documents down and the
    // reply holds the long text.
    const std::string longTasks(3000, 'x');
    (void)client->Ask(NetMessage::UpdatePlayerDetail,
                      JsonObject{{"PlayerData", ProfileText("ann", gameId, 1)},
                                 {"KXPlayer", JsonWriter::Write(JsonObject{{"taskData", longTasks}},
                                                                JsonWriter::Style::Compact)},
                                 {"Version", 3}});
    const auto login =
        client->Ask(NetMessage::Login, JsonObject{{"UniqueId", "ann"}, {"GameId", gameId}, {"Version", 1}});
    EXPECT_TRUE(login.gzipped);
    const auto progress =
        MiniJsonExtensions::DecodeJson(MiniJsonExtensions::GetString(MsgOf(login), "KXPlayer").ValueOr(""));
    EXPECT_EQ(MiniJsonExtensions::GetString(progress, "taskData").ValueOr(""), longTasks);
}

TEST_F(Accounts, StoreSurvivesARestart) {
    // Declared outside the block because it must outlive the first client: the login after the
    // restart succeeds just with the game id that was given out before it.
    std::string gameId;
    {
        auto client = Connect();
        gameId = LogIn(*client, "ann", 0);
    }
    StopServer();
    StartServer();
    auto client = Connect();
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::Login, JsonObject{{"UniqueId", "ann"}, {"GameId", gameId}})),
              NetworkCode::SuccessCode);
}

} // namespace

} // namespace bingo::server::test
