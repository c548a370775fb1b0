/*
 * Tests three server parts directly, without a network: the planner that picks the numbers of a
 * round, the code that changes a player's two stored JSON documents, and the command line parser.
 * The document tests start from an account, apply a sync or a grant, and compare the stored text
 * or a decoded member. A refused change must leave the checked documents exactly as they were.
 */
#include "server/PlayerDocuments.h"
#include "server/RoundPlanner.h"
#include "server/ServerCommandLine.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace bingo::server::test {

namespace {

// Two planners with the same seed must give the same plan. The requested length is kept within 29
// and 75: asking for 3 gives 29, and asking for 200 gives 75, which is every number there is.
TEST(RoundPlannerTest, SeededPlansRepeatAndHoldDistinctNumbers) {
    RoundPlanner first(42);
    RoundPlanner second(42);
    const auto plan = first.NextPlan(29);
    EXPECT_EQ(plan, second.NextPlan(29));
    EXPECT_EQ(std::set<std::int32_t>(plan.begin(), plan.end()).size(), 29U);
    EXPECT_EQ(first.NextPlan(3).size(), 29U); // never shorter than a full offline round
    EXPECT_EQ(first.NextPlan(200).size(), 75U);
}

// A plan is refused if it is empty, repeats a number or leaves the range 1 to 75; 0 and 76 are the
// first values outside it.
TEST(RoundPlannerTest, FixedPlanMustBeDistinctNumbersOfTheBoard) {
    RoundPlanner planner(1);
    EXPECT_FALSE(planner.FixPlan({}));
    EXPECT_FALSE(planner.FixPlan({1, 2, 2}));
    EXPECT_FALSE(planner.FixPlan({0, 5}));
    EXPECT_FALSE(planner.FixPlan({76}));
    ASSERT_TRUE(planner.FixPlan({75, 1, 30}));
    // A fixed plan is returned as given, in its order and with its 3 numbers, even though 29 are
    // requested. The minimum length applies again after it is cleared.
    EXPECT_EQ(planner.NextPlan(29), (std::vector<std::int32_t>{75, 1, 30}));
    planner.ClearFixedPlan();
    EXPECT_EQ(planner.NextPlan(29).size(), 29U);
}

// One row of the sync table: what the client sends, which of the two documents must change, and
// the value its member must then have. The value is written as JSON so that numbers, booleans,
// strings and arrays fit one field.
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
    // DecodeJson yields an object, so a bare value such as 77 is wrapped as {"v":77} and taken out
    // again. Comparing decoded values also checks the kind: the number 77 is not the string "77".
    const JsonObject expected =
        *MiniJsonExtensions::DecodeJson(std::string("{\"v\":") + sync.expectedJson + "}");
    EXPECT_EQ(*document->Find(sync.member), *expected.Find("v"));
}

// Type 1 appears twice because one sync is split over both documents: the coins go to the profile
// and the keys to the progress. Types 3, 4, 5, 7 and 9 store the sent text as a plain string, so
// "[album]" is not parsed, while type 10 must be a JSON array and is stored as one.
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
    // The text is valid JSON, but type 10 needs an array and this is an object.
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
    // The account was given no progress document, yet 2 granted keys make 7, so a new account
    // counts as having 5.
    EXPECT_EQ(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(account.kxPlayer), "keyCount"), 7);
    ASSERT_TRUE(PlayerDocuments::Grant(
        account, ToolsItemDetail(ItemType::Power, 2,
                                 R"([{"type":"DoubleCoin","count":1},{"type":"RapidyPower","count":1}])")));
    const auto progress = MiniJsonExtensions::DecodeJson(account.kxPlayer);
    // The power-ups are stored as JSON text inside a string member, so the document is decoded
    // first and then the string within it.
    const auto powers =
        MiniJsonExtensions::DecodeJson(MiniJsonExtensions::GetString(progress, "power").ValueOr(""));
    EXPECT_EQ(MiniJsonExtensions::GetInt(powers, "DoubleCoin"), 1);
    EXPECT_EQ(MiniJsonExtensions::GetInt(powers, "RapidyPower"), 1);
    // An amount of 0 and an item kind that cannot be granted are both refused.
    EXPECT_FALSE(PlayerDocuments::Grant(account, ToolsItemDetail(ItemType::Coin, 0)));
    EXPECT_FALSE(PlayerDocuments::Grant(account, ToolsItemDetail(ItemType::Card, 1)));
}

// The detail must be an array of objects with a numeric count. The fourth text starts with a valid
// stack and ends with a wrong one; nothing of it may be applied, so all stacks have to be checked
// before the document is written.
TEST(PlayerDocumentsTest, PowerUpsWhoseDetailHoldsNoItemStacksChangeNothing) {
    StoredAccount account;
    account.kxPlayer = R"({"power":"{\"DoubleCoin\":1}"})";
    const StoredAccount before = account;
    for (const char* detail : {"not json", R"({"type":"DoubleCoin","count":1})", "[1]",
                               R"([{"type":"DoubleCoin","count":1},["DoubleCoin"]])",
                               R"([{"type":"DoubleCoin","count":"many"}])"}) {
        EXPECT_FALSE(PlayerDocuments::Grant(account, ToolsItemDetail(ItemType::Power, 1, detail))) << detail;
        EXPECT_EQ(account.kxPlayer, before.kxPlayer) << detail;
    }
}

struct RefusedSync {
    std::int32_t syncType;
    const char* syncData;
};

class PlayerDocumentsRangeTest : public ::testing::TestWithParam<RefusedSync> {};

// Compares both documents, because a type 1 sync can touch either one and a partly applied sync
// would show in only one of them.
TEST_P(PlayerDocumentsRangeTest, ValuesTheClientCouldNotHoldChangeNothing) {
    StoredAccount account;
    account.playerData = "{\"coinCount\":1}";
    account.kxPlayer = "{\"keyCount\":5}";
    const StoredAccount before = account;
    EXPECT_FALSE(PlayerDocuments::ApplySync(account, GetParam().syncType, GetParam().syncData));
    EXPECT_EQ(account.playerData, before.playerData);
    EXPECT_EQ(account.kxPlayer, before.kxPlayer);
}

// Coins must fit 64 bits and the other counters 32 bits, both signed. 9223372036854775808,
// 2147483648 and -2147483649 each lie one step outside. 4294967296 is 2 to the power of 32 and
// would turn into 0 if it were cut to 32 bits. In the third row the coins are fine but the keys
// are not, so the coins must not be stored either.
INSTANTIATE_TEST_SUITE_P(BeyondRangeOrOfAnotherKind, PlayerDocumentsRangeTest,
                         ::testing::Values(RefusedSync{1, R"({"CoinCount":1e30})"},
                                           RefusedSync{1, R"({"CoinCount":9223372036854775808})"},
                                           RefusedSync{1, R"({"CoinCount":7,"KeyCount":2147483648})"},
                                           RefusedSync{1, R"({"PlayerLevel":-2147483649})"},
                                           RefusedSync{1, R"({"Power":12})"},
                                           RefusedSync{6, R"({"AllBingoCount":4294967296})"},
                                           RefusedSync{8, R"({"PublicInfo":"maybe"})"},
                                           RefusedSync{10, "[1,4294967296]"}));

// Both documents as they are before the grant, and a reward whose sum no longer fits the member it
// is added to.
struct OverflowingGrant {
    const char* playerData;
    const char* kxPlayer;
    ToolsItemDetail reward;
};

class PlayerDocumentsGrantRangeTest : public ::testing::TestWithParam<OverflowingGrant> {};

TEST_P(PlayerDocumentsGrantRangeTest, SumsPastTheClientsRangeChangeNothing) {
    StoredAccount account;
    account.playerData = GetParam().playerData;
    account.kxPlayer = GetParam().kxPlayer;
    const StoredAccount before = account;
    EXPECT_FALSE(PlayerDocuments::Grant(account, GetParam().reward));
    EXPECT_EQ(account.playerData, before.playerData);
    EXPECT_EQ(account.kxPlayer, before.kxPlayer);
}

// In the first row 9223372036854775800 + 100 passes the 64-bit maximum by 93; the second and third
// start at the maximum and add 1. In the fourth the stored count is itself out of range and must
// not be cut to 0 and counted on from there. The last row checks the limit inside the nested power
// text.
INSTANTIATE_TEST_SUITE_P(
    Sums, PlayerDocumentsGrantRangeTest,
    ::testing::Values(
        OverflowingGrant{R"({"coinCount":9223372036854775800})", "{}", ToolsItemDetail(ItemType::Coin, 100)},
        OverflowingGrant{R"({"diamonCount":9223372036854775807})", "{}",
                         ToolsItemDetail(ItemType::Diamond, 1)},
        OverflowingGrant{"{}", R"({"keyCount":2147483647})", ToolsItemDetail(ItemType::Key, 1)},
        OverflowingGrant{"{}", R"({"keyCount":4294967296})", ToolsItemDetail(ItemType::Key, 1)},
        OverflowingGrant{"{}", R"({"power":"{\"DoubleCoin\":2147483647}"})",
                         ToolsItemDetail(ItemType::Power, 1, R"([{"type":"DoubleCoin","count":1}])")}));

TEST(PlayerDocumentsTest, ReadableDocumentsHoldEveryValueInItsMembersRange) {
    StoredAccount account;
    // An account with no documents set counts as readable.
    EXPECT_TRUE(PlayerDocuments::Readable(account));
    // The limits themselves are allowed: these are the lowest 64-bit value, the highest 32-bit
    // value and, below, the lowest 32-bit value.
    account.playerData = R"({"coinCount":-9223372036854775808,"playerLevel":2147483647,"name":"Ann"})";
    account.kxPlayer = R"({"keyCount":-2147483648,"aleryHaveDaubs":[1,2]})";
    EXPECT_TRUE(PlayerDocuments::Readable(account));
    // The profile stays readable throughout, so the progress document alone decides each result.
    // The range applies to array entries as well, as 1e12 shows.
    for (const char* progress : {R"({"keyCount":2147483648})", R"({"aleryHaveDaubs":[1e12]})", "not json"}) {
        account.kxPlayer = progress;
        EXPECT_FALSE(PlayerDocuments::Readable(account)) << progress;
    }
}

// Ties the usage text to the parser: each line that starts with a flag is parsed with a sample
// value for the placeholder behind it. A flag that is listed but not understood, or that takes a
// value its line does not announce, fails here.
TEST(ServerCommandLineTest, UsageListsEveryFlagAndEachParsesWithAValueOfItsKind) {
    const std::map<std::string, std::string, std::less<>> samples{
        {"N", "3"}, {"MS", "10"}, {"A", "127.0.0.5"}, {"FILE", "levels.json"}, {"DIR", "d"}, {"V", "2.0"}};
    std::istringstream lines(ServerCommandLine::Usage());
    std::set<std::string> listed;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string flag;
        std::string value;
        words >> flag >> value;
        if (!flag.starts_with("--")) {
            continue;
        }
        listed.insert(flag);
        // The data folder is put in front because a command line without it is refused, which
        // would hide the result for the flag under test.
        std::vector<std::string_view> arguments{"--data", "d", flag};
        const auto sample = samples.find(value);
        // A second word that is no known placeholder is taken as the start of the description, so
        // the flag is parsed without a value. A new kind of placeholder therefore needs a sample
        // in the map.
        if (sample != samples.end()) {
            arguments.push_back(sample->second);
        }
        ServerCommandLine parsed;
        EXPECT_EQ(ServerCommandLine::Parse(arguments, parsed), std::nullopt) << line;
    }
    // Without these checks the test would pass on a usage text in which the loop found no flags at
    // all.
    EXPECT_TRUE(listed.contains("--help"));
    EXPECT_TRUE(listed.contains("--no-heartbeat"));
}

TEST(ServerCommandLineTest, ParsesFlagsAndRefusesBadOnes) {
    ServerCommandLine commandLine;
    const std::vector<std::string_view> good{"--port",
                                             "0",
                                             "--data",
                                             "/tmp/x",
                                             "--address",
                                             "127.0.0.3",
                                             "--res-address",
                                             "127.0.0.4",
                                             "--call-speed",
                                             "50",
                                             "--seed",
                                             "9",
                                             "--no-heartbeat",
                                             "--max-connections",
                                             "8",
                                             "--max-reply-bytes",
                                             "1000",
                                             "--idle-timeout",
                                             "0"};
    // Parse returns an error when it fails and nothing when it succeeds, so false means that the
    // arguments were accepted.
    ASSERT_FALSE(ServerCommandLine::Parse(good, commandLine));
    EXPECT_EQ(commandLine.settings.game.port, 0);
    EXPECT_EQ(commandLine.settings.game.address, "127.0.0.3");
    // No web address was given, so it follows --address, while --res-address overrides it for the
    // resource server.
    EXPECT_EQ(commandLine.settings.webAddress, "127.0.0.3");
    EXPECT_EQ(commandLine.settings.resourceAddress, "127.0.0.4");
    EXPECT_EQ(commandLine.settings.game.timing.callSpeedMs, 50);
    EXPECT_EQ(commandLine.settings.game.seed, 9U);
    EXPECT_FALSE(commandLine.answerHeartbeats);
    EXPECT_EQ(commandLine.settings.game.maxConnections, 8U);
    EXPECT_EQ(commandLine.settings.game.maxQueuedReplyBytes, 1000U);
    EXPECT_EQ(commandLine.settings.game.idleTimeoutMs, 0);

    // In order: no data folder, a port above 65535, a flag without its value, a word where a
    // number is due, an unknown flag, and a minus sign without digits.
    const std::vector<std::vector<std::string_view>> bad{{},
                                                         {"--port", "70000", "--data", "d"},
                                                         {"--data"},
                                                         {"--data", "d", "--wait", "soon"},
                                                         {"--data", "d", "-x"},
                                                         {"--data", "d", "--idle-timeout", "-"}};
    for (const auto& arguments : bad) {
        ServerCommandLine parsed;
        EXPECT_TRUE(ServerCommandLine::Parse(arguments, parsed)) << arguments.size();
    }
}

} // namespace

} // namespace bingo::server::test
