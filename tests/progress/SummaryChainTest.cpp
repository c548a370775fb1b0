/*
 * Plays the screens that follow a round, from the summary to the waiting room, and checks their
 * order and what is uploaded on the way. Stored level-up events, the puzzle record of the room and
 * the round's tally decide which screens are due, so a test sets them up before Open. PlayChain
 * then taps through the screens and returns their names in order. Going online also comes before
 * Open, and the messages sent are read back from the recording link.
 */
#include "SummaryFixture.h"
#include "data/net/NetMessage.h"
#include "data/storage/CanSaveEventManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlazzRecord.h"
#include "tests/support/PostRoundChain.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// Used both as the level just played and as the puzzle record's room, so that the record stored by
// a test belongs to this round.
constexpr std::int32_t kRoom = 1;
// Bounds a chain that never reaches the waiting room: 60 s at 0.05 s a frame is 1200 frames.
constexpr double kChainLimitSeconds = 60.0;

enum class Puzzle { None, Unrewarded, Rewarded };

// The base opens the account before this constructor opens the database, and the database is
// closed before the base drops the player's data, as destructors run in reverse order.
class SummaryChainTest : public SummaryFixture {
protected:
    SummaryChainTest() {
        GameDataBaseManger::instance().Init("player-1");
        KXSwapValue::nowRounderPlayLevel = kRoom;
        // Keeps the round itself from raising the level, so level-up screens come only from the
        // events a test stores.
        FarFromLevelUp();
    }
    ~SummaryChainTest() override { GameDataBaseManger::instance().Close(); }
    SummaryChainTest(const SummaryChainTest&) = delete;
    SummaryChainTest& operator=(const SummaryChainTest&) = delete;

    static void StoreLevelUp(const std::string& data) {
        CanSaveEventManager::instance().AddEvent(KXConst::cse_PlayerLevelUp, data, true);
    }

    static void StorePuzzle(Puzzle puzzle) {
        if (puzzle == Puzzle::None) {
            return;
        }
        const auto record = PlazzRecord::CreateNewLine(kRoom, 4);
        // The flag has to be set before SaveData, or the record would be stored without it.
        record->isReward = puzzle == Puzzle::Rewarded;
        PlazzRecord::SaveData();
    }

    // Plays the chain as a player until the waiting room is asked for: the screens in the order their
    // Continue was tapped, the waiting room last.
    std::vector<std::string> PlayChain() {
        return PlayPostRoundChain(
            ui_, [this] { Step(); }, static_cast<int>(kChainLimitSeconds / kFrame));
    }
};

struct ChainCase {
    // Becomes the test's name suffix, so it must be unique in its table and hold only characters
    // gtest accepts.
    const char* name;
    std::vector<std::string> levelUps;
    std::map<ItemType, std::int32_t> tally;
    Puzzle puzzle;
    std::vector<std::string> screens;
};

class SummaryChainTableTest : public SummaryChainTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(SummaryChainTableTest, OpensTheDueScreensInOrderThenTheWaitingRoom) {
    const ChainCase& row = GetParam();
    for (const std::string& data : row.levelUps) {
        StoreLevelUp(data);
    }
    StorePuzzle(row.puzzle);
    Collect(row.tally);
    Open();
    EXPECT_EQ(PlayChain(), row.screens);
    // Checked for all rows: an event is used up whether its screen was shown or its data was bad.
    EXPECT_FALSE(CanSaveEventManager::instance().CheckHaveEvent(KXConst::cse_PlayerLevelUp));
}

const std::vector<std::string> kLevelUps{"2", "3"};

// Level-ups come first, one screen per event, then the map, then the step board. A map in the
// tally brings up its screen even without a record; only a record already rewarded suppresses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryChainTableTest,
    ::testing::Values(
        ChainCase{"Nothing", {}, {}, Puzzle::None, {"SummaryUI", "GameReadingUI"}},
        ChainCase{"TwoLevelUpsThenTheMap",
                  kLevelUps,
                  {{ItemType::Map, 1}},
                  Puzzle::Unrewarded,
                  {"SummaryUI", "PlayerLevelUpUI", "PlayerLevelUpUI", "MapRewardUI", "GameReadingUI"}},
        ChainCase{"MapWithoutRecord",
                  {},
                  {{ItemType::Map, 1}},
                  Puzzle::None,
                  {"SummaryUI", "MapRewardUI", "GameReadingUI"}},
        ChainCase{
            "RewardedMapSkipped", {}, {{ItemType::Map, 1}}, Puzzle::Rewarded, {"SummaryUI", "GameReadingUI"}},
        ChainCase{"Bingo",
                  {},
                  {{ItemType::Bingo, 1}},
                  Puzzle::None,
                  {"SummaryUI", "SmallLevelUI", "GameReadingUI"}},
        ChainCase{"LevelUpMapThenTheStepBoard",
                  {"2"},
                  {{ItemType::Map, 1}, {ItemType::Bingo, 1}},
                  Puzzle::Unrewarded,
                  {"SummaryUI", "PlayerLevelUpUI", "MapRewardUI", "SmallLevelUI", "GameReadingUI"}},
        ChainCase{"BadLevelUpSkipped",
                  {"two", "3"},
                  {},
                  Puzzle::None,
                  {"SummaryUI", "PlayerLevelUpUI", "GameReadingUI"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SummaryChainTest, ABadLevelUpEventIsLoggedAndDropped) {
    // A number, but not a whole one. The log has to quote the text, and the chain still goes on to
    // the waiting room.
    StoreLevelUp("2.5");
    Open();
    EXPECT_EQ(PlayChain(), (std::vector<std::string>{"SummaryUI", "GameReadingUI"}));
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "\"2.5\""));
    EXPECT_FALSE(CanSaveEventManager::instance().CheckHaveEvent(KXConst::cse_PlayerLevelUp));
}

// A second tap while the summary closes runs no second chain: one upload, one waiting room.
TEST_F(SummaryChainTest, ASecondContinueIsIgnored) {
    GoOnline();
    ASSERT_TRUE(KXSwapValue::isPlayOnline);
    Open();
    const std::string button = Path("Content/ContinueButton");
    ASSERT_TRUE(TimeOf([&] { return ui_.IsActive(button); }).has_value());
    ASSERT_TRUE(ui_.Click(button));
    // The button still takes the tap while the summary closes, so the screen itself has to ignore
    // it.
    EXPECT_TRUE(ui_.Click(button));
    Run(1.0);
    EXPECT_FALSE(SummaryOpen());
    // One online chain sends two messages, as the upload cases show; a second chain would add
    // more.
    EXPECT_EQ(Sent(NetMessage::PlayerDataRealTimeSync).size(), 2U);
}

// The closing saves the profile and the progress; online the last step uploads wallet and statistics.
struct UploadCase {
    const char* name;
    bool online;
    std::vector<std::string> syncTypes;
};

class SummaryChainUploadTest : public SummaryChainTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(SummaryChainUploadTest, UploadsWalletAndStatisticsOnlyOnline) {
    const UploadCase& row = GetParam();
    if (row.online) {
        GoOnline();
        ASSERT_TRUE(KXSwapValue::isPlayOnline);
    }
    Collect({{ItemType::Coin, 100}});
    Open();
    EXPECT_EQ(PlayChain(), (std::vector<std::string>{"SummaryUI", "GameReadingUI"}));
    // Ten more frames after the chain's end, so that late messages are counted too, or noticed
    // when offline.
    Run(0.5);
    std::vector<std::string> types;
    for (const std::string& text : Sent(NetMessage::PlayerDataRealTimeSync)) {
        types.push_back(
            std::to_string(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(text), "SyncType")));
    }
    // Compares order as well as content: type 1 has to be sent before type 6.
    EXPECT_EQ(types, row.syncTypes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryChainUploadTest,
                         ::testing::Values(UploadCase{"Online", true, {"1", "6"}},
                                           UploadCase{"Offline", false, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace bingo::test
