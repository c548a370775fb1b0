#include "server/PlayerDocuments.h"
#include "server/RoundPlanner.h"
#include "server/ServerCommandLine.h"
#include "toolkit/MiniJsonExtensions.h"

#include <set>

#include <gtest/gtest.h>

namespace bingo::server::test {

namespace {

TEST(RoundPlannerTest, SeededPlansRepeatAndHoldDistinctNumbers) {
    RoundPlanner first(42);
    RoundPlanner second(42);
    const auto plan = first.NextPlan(29);
    EXPECT_EQ(plan, second.NextPlan(29));
    EXPECT_EQ(std::set<std::int32_t>(plan.begin(), plan.end()).size(), 29U);
    EXPECT_EQ(first.NextPlan(3).size(), 29U); // never shorter than a full offline round
    EXPECT_EQ(first.NextPlan(200).size(), 75U);
}

TEST(RoundPlannerTest, FixedPlanMustBeDistinctNumbersOfTheBoard) {
    RoundPlanner planner(1);
    EXPECT_FALSE(planner.FixPlan({}));
    EXPECT_FALSE(planner.FixPlan({1, 2, 2}));
    EXPECT_FALSE(planner.FixPlan({0, 5}));
    EXPECT_FALSE(planner.FixPlan({76}));
    ASSERT_TRUE(planner.FixPlan({75, 1, 30}));
    EXPECT_EQ(planner.NextPlan(29), (std::vector<std::int32_t>{75, 1, 30}));
    planner.ClearFixedPlan();
    EXPECT_EQ(planner.NextPlan(29).size(), 29U);
}

struct SyncCase {
    std::int32_t syncType;
    const char* syncData;
    bool profile; // the document holding the member
    const char* member;
    const char* expectedJson;
};

class PlayerDocumentsSyncTest : public ::testing::TestWithParam<SyncCase> {};

TEST_P(PlayerDocumentsSyncTest, AppliesTheSyncTypeToItsMember) {
    const SyncCase& sync = GetParam();
    StoredAccount account;
    account.playerData = "{\"name\":\"old\",\"coinCount\":1}";
    account.kxPlayer = "{\"keyCount\":5}";
    ASSERT_TRUE(PlayerDocuments::ApplySync(account, sync.syncType, sync.syncData));
    const auto document =
        MiniJsonExtensions::DecodeJson(sync.profile ? account.playerData : account.kxPlayer);
    ASSERT_TRUE(document && document->Contains(sync.member)) << account.playerData << account.kxPlayer;
    const JsonObject expected =
        *MiniJsonExtensions::DecodeJson(std::string("{\"v\":") + sync.expectedJson + "}");
    EXPECT_EQ(*document->Find(sync.member), *expected.Find("v"));
}

INSTANTIATE_TEST_SUITE_P(
    SyncTypes, PlayerDocumentsSyncTest,
    ::testing::Values(
        SyncCase{1, R"({"CoinCount":77,"KeyCount":9})", true, "coinCount", "77"},
        SyncCase{1, R"({"CoinCount":77,"KeyCount":9})", false, "keyCount", "9"},
        SyncCase{3, "Eve", true, "name", "\"Eve\""},
        SyncCase{4, "pic.jpg", true, "headPicPath", "\"pic.jpg\""},
        SyncCase{5, "[album]", false, "cardCollectData", "\"[album]\""},
        SyncCase{6, R"({"AllBingoCount":4,"NowLevelPlayTimes":2})", false, "allBingoCount", "4"},
        SyncCase{7, "pieces", false, "plazzData", "\"pieces\""},
        SyncCase{8, R"({"PublicInfo":false,"AllowAddFriends":true})", true, "allowAddFriends", "true"},
        SyncCase{9, "tasks", false, "taskData", "\"tasks\""},
        SyncCase{10, "[1,3]", false, "aleryHaveDaubs", "[1,3]"}));

TEST(PlayerDocumentsTest, UnreadableSyncsAndUnknownTypesChangeNothing) {
    StoredAccount account;
    account.playerData = "{\"coinCount\":1}";
    const StoredAccount before = account;
    EXPECT_FALSE(PlayerDocuments::ApplySync(account, 1, "not json"));
    EXPECT_FALSE(PlayerDocuments::ApplySync(account, 10, "{\"a\":1}"));
    EXPECT_FALSE(PlayerDocuments::ApplySync(account, 99, "x"));
    EXPECT_EQ(account.playerData, before.playerData);
}

TEST(PlayerDocumentsTest, GrantAddsCoinsKeysAndPowerUps) {
    StoredAccount account;
    account.playerData = "{\"coinCount\":10}";
    ASSERT_TRUE(PlayerDocuments::Grant(account, ToolsItemDetail(ItemType::Coin, 5)));
    EXPECT_EQ(MiniJsonExtensions::GetLong(MiniJsonExtensions::DecodeJson(account.playerData), "coinCount"),
              15);
    ASSERT_TRUE(PlayerDocuments::Grant(account, ToolsItemDetail(ItemType::Key, 2)));
    EXPECT_EQ(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(account.kxPlayer), "keyCount"), 7);
    ASSERT_TRUE(PlayerDocuments::Grant(
        account, ToolsItemDetail(ItemType::Power, 2,
                                 R"([{"type":"DoubleCoin","count":1},{"type":"RapidyPower","count":1}])")));
    const auto progress = MiniJsonExtensions::DecodeJson(account.kxPlayer);
    const auto powers =
        MiniJsonExtensions::DecodeJson(MiniJsonExtensions::GetString(progress, "power").ValueOr(""));
    EXPECT_EQ(MiniJsonExtensions::GetInt(powers, "DoubleCoin"), 1);
    EXPECT_EQ(MiniJsonExtensions::GetInt(powers, "RapidyPower"), 1);
    EXPECT_FALSE(PlayerDocuments::Grant(account, ToolsItemDetail(ItemType::Coin, 0)));
    EXPECT_FALSE(PlayerDocuments::Grant(account, ToolsItemDetail(ItemType::Card, 1)));
}

TEST(ServerCommandLineTest, ParsesFlagsAndRefusesBadOnes) {
    ServerCommandLine commandLine;
    const std::vector<std::string_view> good{
        "--port",       "0",  "--data", "/tmp/x", "--address",     "127.0.0.3", "--res-address", "127.0.0.4",
        "--call-speed", "50", "--seed", "9",      "--no-heartbeat"};
    ASSERT_FALSE(ServerCommandLine::Parse(good, commandLine));
    EXPECT_EQ(commandLine.settings.game.port, 0);
    EXPECT_EQ(commandLine.settings.game.address, "127.0.0.3");
    EXPECT_EQ(commandLine.settings.webAddress, "127.0.0.3");
    EXPECT_EQ(commandLine.settings.resourceAddress, "127.0.0.4");
    EXPECT_EQ(commandLine.settings.game.timing.callSpeedMs, 50);
    EXPECT_EQ(commandLine.settings.game.seed, 9U);
    EXPECT_FALSE(commandLine.answerHeartbeats);

    const std::vector<std::vector<std::string_view>> bad{{},
                                                         {"--port", "70000", "--data", "d"},
                                                         {"--data"},
                                                         {"--data", "d", "--wait", "soon"},
                                                         {"--data", "d", "-x"}};
    for (const auto& arguments : bad) {
        ServerCommandLine parsed;
        EXPECT_TRUE(ServerCommandLine::Parse(arguments, parsed)) << arguments.size();
    }
}

} // namespace

} // namespace bingo::server::test
