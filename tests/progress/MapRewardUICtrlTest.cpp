/*
 * Plays the puzzle-map reward screen from opening to closing in a headless game and checks what it
 * shows, saves, pays and uploads. A test usually stores a room's record with Collect, opens the
 * screen with Open and the number of pieces won, then moves the clock with RunTo and looks at
 * nodes, sounds, balances and the stored record. Times count from the end of the screen's first
 * frame, and most moments are checked just before and just after they are due. The fixture
 * replaces process-wide state such as the transport, the save mirror and the player, so its
 * destructor has to put that back for the next test.
 */
#include "progress/MapRewardUICtrl.h"

#include "data/common/ByteBuffer.h"
#include "data/common/ItemType.h"
#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "data/net/NetClock.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/net/ServerLink.h"
#include "data/net/SteadyNetClock.h"
#include "data/net/StringPayload.h"
#include "data/net/TcpServerLink.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/player/SyncCode.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlazzRecord.h"
#include "framework/AppConfigs.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/ProgressComponents.h"
#include "session/SessionComponents.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/RecordingServerLink.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/SceneExtention.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;

// Events are checked about one frame to either side of their due time, as 0.55 and 0.65 for one at
// 0.6. A longer frame would step over these gaps.
constexpr double kFrameSeconds = 0.05;
// Node paths from the scene root. Spellings such as PuzzleContaner and RewardDiamonCount are those
// of the nodes and must be kept, or the lookups find nothing.
constexpr const char* kScreen = "Canvas/UIRoot/MapRewardUI";
constexpr const char* kContainer = "Canvas/UIRoot/MapRewardUI/Content/PuzzleContent/PuzzleContaner";
constexpr const char* kCount = "Canvas/UIRoot/MapRewardUI/Content/PuzzleCount";
constexpr const char* kContinue = "Canvas/UIRoot/MapRewardUI/Content/Buttons/ContinueButton";
constexpr const char* kShare = "Canvas/UIRoot/MapRewardUI/Content/Buttons/ShareButton";
constexpr const char* kGemCount =
    "Canvas/UIRoot/MapRewardUI/Content/PuzzleReward/RewardItems/RewardItem/RewardDiamonCount";
constexpr const char* kCoinCount =
    "Canvas/UIRoot/MapRewardUI/Content/PuzzleReward/RewardItems/RewardItem/RewardCoinCount";

// Rooms of the tables: 1 has the packaged 12 pieces and a full reward; 2 has a count no grid fits and a
// reward of gems alone.
constexpr std::int32_t kRoom = 1;
// Gives 4 columns and 3 rows in the 600 × 400 picture.
constexpr std::int32_t kRoomPieces = 12;
constexpr std::int32_t kRoomGems = 20;
constexpr std::int32_t kRoomCoins = 2000;
constexpr std::int32_t kGridlessRoom = 2;
// A prime, so only 1 or 97 columns would divide it.
constexpr std::int32_t kGridlessPieces = 97;
constexpr std::int32_t kGridlessGems = 5;

// The packaged puzzle map on the scene's canvas, for the open account "player-1" with its record tables,
// over tables of its own (the rooms above), on a stepped clock with sound on the recording device. The
// pieces' saves are counted on their way to the progress.
class MapRewardTest : public HeadlessGame {
protected:
    // The asset folder is filled before the path points at it, the account is opened before its
    // record tables, and the component types are registered before the canvas and the screens are
    // made.
    MapRewardTest() {
        AppConfigs::logLevel = MyLogLevel::Log;
        // A fixed seed makes random choices repeat from run to run.
        plat::Random::Seed(20240917);
        // This flag is static and the online test sets it, so each test starts by clearing it.
        KXSwapValue::isPlayOnline = false;
        WriteAssets();
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        AccountDataManager::Init("player-1", {});
        GameDataBaseManger::instance().Init("player-1");
        // Takes the place of the usual mirror, so it has to pass the data on itself; without that
        // call KXPlayer's plazzData would not follow the saves.
        PlazzRecord::SetProgressMirror([this](const std::string& plazzData) {
            ++saves_;
            KXPlayer::OnPlazzDataSaved(plazzData);
        });
        // The link factory holds its own share of the written messages rather than this, so a link
        // that outlives the fixture still has somewhere to write.
        NetworkManager::UseTransport(
            std::make_shared<RecordingServerLink::StillClock>(), [written = written_](auto callbacks) {
                return std::make_unique<RecordingServerLink>(std::move(callbacks), written);
            });
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterSessionComponents();
        RegisterProgressComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }
    // The world goes first, while the managers its screens may use while closing still exist. The
    // mirror is cleared because it holds this, and the tables are closed before the members, and
    // with them the asset folder, are destroyed.
    ~MapRewardTest() override {
        plat::World::Instance().Reset();
        NetworkManager::UseTransport(SteadyNetClock::Shared(), &TcpServerLink::Make);
        PlazzRecord::SetProgressMirror({});
        GameDataBaseManger::instance().Close();
        KXPlayer::Destroy(false);
        PlayerData::Destroy(false);
        AccountDataManager::Close(false);
    }
    // The save mirror holds this, so the fixture must stay where it is.
    MapRewardTest(const MapRewardTest&) = delete;
    MapRewardTest& operator=(const MapRewardTest&) = delete;

    // The room's record with its first collected pieces, saved; then the save count starts anew.
    static void Collect(std::int32_t room, std::int32_t pieces, std::int32_t collected,
                        bool isReward = false) {
        // Pieces are numbered from 0, and the first ones are taken: with collected at 2, pieces 0
        // and 1 are marked and their tiles start hidden.
        const auto record = PlazzRecord::CreateNewLine(room, pieces);
        for (int piece = 0; piece < collected; ++piece) {
            record->UpdateLine(piece, true, false);
        }
        // Set apart from the pieces, so a full map can be stored either as paid or as still owed.
        record->isReward = isReward;
        PlazzRecord::SaveData();
    }

    // Opens the screen for the room after a round that won the pieces, and lets it start.
    void Open(std::int32_t room, std::int32_t won) {
        // Reset before the screen opens, so saves_ counts what the screen saves and leaves out the
        // save made by Collect.
        saves_ = 0;
        KXSwapValue::nowRounderPlayLevel = room;
        // Clears the last round's rewards before adding, so the pieces won are exactly the number
        // given. The room and the reward must be set before OpenUI, because the screen has already
        // saved the pieces by the time Open returns.
        KXDataManager::ClearnLastRounderData();
        KXDataManager::AddNowRounderReward(ItemType::Map, won);
        UIManager::instance().OpenUI(UITypeDefine::MapRewardUI);
        driver_.RunFrames(1, kFrameSeconds);
        // Taken after the first frame, so second 0 is the moment the screen has started, not the
        // moment it was asked for.
        startTime_ = plat::Time::time();
    }

    // Runs frames until the frame nearest to the time since the start.
    void RunTo(double seconds) {
        // Half a frame of slack absorbs rounding in the summed clock. For 0.65 another frame runs
        // at 0.60, which is below 0.625, and a clock reading 0.6499 stops. A time already passed
        // runs no frame, so calls must go forward.
        while (plat::Time::time() - startTime_ < seconds - kFrameSeconds / 2) {
            driver_.RunFrames(1, kFrameSeconds);
        }
    }

    // The room's record as stored, read back after a restart of the tables.
    [[nodiscard]] static std::shared_ptr<PlazzRecord> StoredRecord(std::int32_t room) {
        // Closing and reopening forces the record to come from storage, so a change that was made
        // in memory but not saved is caught. It can be called while the screen is open; a later
        // save then has to reach the reopened tables.
        GameDataBaseManger::instance().Close();
        GameDataBaseManger::instance().Init("player-1");
        return PlazzRecord::GetRecoder(room);
    }

    // The tiles in piece order, since child n of the container covers piece n. The container must
    // exist; it is empty when no grid fits the room.
    [[nodiscard]] std::vector<plat::Ref<plat::Node>> Tiles() const {
        std::vector<plat::Ref<plat::Node>> tiles;
        const plat::Ref<plat::Node> container = ui_.Find(kContainer);
        for (int index = 0; index < container->childCount(); ++index) {
            tiles.push_back(container->GetChild(index));
        }
        return tiles;
    }

    // Counts flights by their sound, which plays once as each piece sets off. The total covers the
    // whole test, not the time since the last look.
    [[nodiscard]] long Flights() const {
        return std::ranges::count(device_.Clips(Kind::OneShot), std::string("puzzle_fly"));
    }

    // The texts of the messages with this id that were written to the recording link, in place of
    // a server.
    [[nodiscard]] std::vector<std::string> Sent(int id) const { return written_->TextsOf(id); }

    // Connected either way; a piece won on a map of three, then Continue.
    void ContinueAfterAPiece(bool online) {
        // Three stored pieces and one won make the 4 that the upload is expected to carry.
        Collect(kRoom, kRoomPieces, 3);
        KXSwapValue::isPlayOnline = online;
        NetworkManager::instance().SendConnect();
        // Gives the connection two frames to come up before the screen opens.
        driver_.RunFrames(2, kFrameSeconds);
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // with its own checks.
        ASSERT_TRUE(NetworkManager::connected());
        Open(kRoom, 1);
        // One flight ends the sequence at 0.6 + 1.5 = 2.1 s, so Continue has just appeared.
        RunTo(2.15);
        ASSERT_TRUE(ui_.Click(kContinue));
    }

    static std::int64_t Coins() { return PlayerData::i()->coinCount; }
    static std::int64_t Gems() { return PlayerData::i()->diamonCount; }

    // Installed while the members are initialised, so the recording device is in place before the
    // constructor's body builds anything that could play a sound.
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
    plat::ui::TestDriver ui_;
    // Raised by the mirror at each save that reaches it.
    int saves_ = 0;
    double startTime_ = 0.0;

private:
    // The packaged templates, sprites, sounds and tools document, with tables of the test's own.
    void WriteAssets() const {
        // Links rather than copies, so the tests see the packaged files as they are. GameData is
        // not linked as a whole, because its tables must come from this function.
        for (const char* folder : {"Prefabs", "Sprite", "Sound"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(BINGO_SOURCE_ASSETS) / folder,
                                                      assets_.Path() / folder);
        }
        const auto tables = assets_.Path() / "GameData" / "ExcleTable";
        // Also creates GameData itself, which the two links below need as their parent folder.
        std::filesystem::create_directories(tables);
        // The tuning document is read once per process: the packaged one, whichever test reads it first.
        std::filesystem::create_symlink(std::filesystem::path(BINGO_SOURCE_ASSETS) / "GameData" /
                                            "KXConfig.json",
                                        assets_.Path() / "GameData" / "KXConfig.json");
        // The top bar counts the power-ups by the packaged tools document.
        std::filesystem::create_symlink(std::filesystem::path(BINGO_SOURCE_ASSETS) / "GameData" /
                                            "ToolsConfig.json",
                                        assets_.Path() / "GameData" / "ToolsConfig.json");
        // Describes the columns of the binary rows written below: the fields must stay in the
        // order in which they are written, or the reader would take one value for another.
        std::ofstream(tables / "Config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<tables>
  <table name="GameLevelConfig">
    <field name="level" type="int"/>
    <field name="mapCount" type="int"/>
    <field name="mapRewards" type="ToolsItem" count="0"/>
  </table>
  <table name="ToolsItem">
    <field name="type" type="string"/>
    <field name="count" type="int"/>
  </table>
</tables>
)";
        struct Stack {
            const char* type;
            std::int32_t count;
        };
        struct Room {
            std::int32_t level;
            std::int32_t mapCount;
            std::vector<Stack> rewards;
        };
        // A row is the level, the piece count, the number of reward stacks as a short, then a type
        // and a count for each stack. Room 1 becomes 1, 12, 2, "Diamond", 20, "Coin", 2000.
        ByteBuffer rooms;
        for (const Room& room : {Room{kRoom, kRoomPieces, {{"Diamond", kRoomGems}, {"Coin", kRoomCoins}}},
                                 Room{kGridlessRoom, kGridlessPieces, {{"Diamond", kGridlessGems}}}}) {
            rooms.WriteInt(room.level);
            rooms.WriteInt(room.mapCount);
            rooms.WriteShort(static_cast<std::uint16_t>(room.rewards.size()));
            for (const Stack& stack : room.rewards) {
                static_cast<void>(rooms.WriteString(stack.type));
                rooms.WriteInt(stack.count);
            }
        }
        const std::vector<std::uint8_t> bytes = rooms.ToBytes();
        // Binary mode keeps the bytes unchanged on every platform. The temporary stream closes at
        // the end of the statement, so the table is complete on disk before the constructor goes
        // on to read anything.
        std::ofstream(tables / "GameLevelConfig.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    plat::test::TemporaryDirectory assets_;
    // Shared with each link the factory makes, so messages from a reconnect would land in the same
    // record.
    std::shared_ptr<WrittenMessages> written_ = std::make_shared<WrittenMessages>();
};

// Looks at the screen right after its first frame, before any piece flies: the won piece is not
// yet counted and its tile still covers the picture.
TEST_F(MapRewardTest, OpensWithEveryBoundChildAndTheRoomsGrid) {
    Collect(kRoom, kRoomPieces, 2);
    Open(kRoom, 1);

    for (const char* path :
         {"BigBackground", "Content", "Content/Buttons/ShareButton", "Content/Buttons/ContinueButton",
          "Content/PuzzleContent/PuzzleBackground", "Content/PuzzleContent/PuzzlePrefab",
          "Content/PuzzleContent/PuzzleContaner", "Content/PuzzleContent/FlymapPrefab", "Content/PuzzleCount",
          "Content/PuzzleReward/RewardItems/RewardItem/RewardDiamonIcon",
          "Content/PuzzleReward/RewardItems/RewardItem/RewardDiamonCount",
          "Content/PuzzleReward/RewardItems/RewardItem/RewardCoinIcon",
          "Content/PuzzleReward/RewardItems/RewardItem/RewardCoinCount", "TopBarPos"}) {
        EXPECT_TRUE(ui_.Find(std::string(kScreen) + "/" + path)) << path;
    }
    EXPECT_EQ(ui_.Text(kCount), "Puzzle : 2/12") << "the pieces before this round's";
    EXPECT_EQ(ui_.Text(kGemCount), "20");
    EXPECT_EQ(ui_.Text(kCoinCount), "2000");
    EXPECT_FALSE(ui_.IsActive(std::string(kScreen) + "/Content/PuzzleContent/PuzzlePrefab"));
    EXPECT_FALSE(ui_.IsActive(std::string(kScreen) + "/Content/PuzzleContent/FlymapPrefab"));
    EXPECT_TRUE(ui_.IsActive(kShare));
    EXPECT_FALSE(ui_.IsActive(kContinue));

    // 12 pieces in 600 × 400: 4 columns and 3 rows of 150 × 133.3, row by row from the top left; the two
    // collected pieces' tiles are hidden.
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 12U);
    constexpr float kTileHeight = 400.0F / 3.0F;
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        SCOPED_TRACE(index);
        const float column = static_cast<float>(index % 4);
        const float row = static_cast<float>(index / 4);
        // Positions are tile centres measured from the middle of the picture. Tile 5 is in column
        // 1, row 1: x = 75 - 300 + 150 = -75 and y = 200 - 66.7 - 133.3 = 0.
        EXPECT_FLOAT_EQ(tiles[index]->localPosition().x, 75.0F - 300.0F + 150.0F * column);
        EXPECT_FLOAT_EQ(tiles[index]->localPosition().y, 200.0F - kTileHeight / 2 - kTileHeight * row);
        EXPECT_FLOAT_EQ(tiles[index]->GetComponent<plat::ui::RectTransform>()->rect().width, 150.0F);
        EXPECT_FLOAT_EQ(tiles[index]->GetComponent<plat::ui::RectTransform>()->rect().height, kTileHeight);
        EXPECT_EQ(tiles[index]->activeSelf(), index >= 2);
    }
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(MapRewardTest, SavesThePiecesWonBeforeTheyFly) {
    Collect(kRoom, kRoomPieces, 2);
    Open(kRoom, 3);

    // The three pieces are written in one save, so leaving the screen in the middle of the flights
    // loses none of them.
    EXPECT_EQ(saves_, 1);
    // The progress text maps the room to its number of pieces: 2 + 3 = 5. The label still reads 2
    // because it counts pieces that have landed.
    EXPECT_EQ(KXPlayer::i()->plazzData, R"({"1":5})");
    EXPECT_EQ(ui_.Text(kCount), "Puzzle : 2/12");
    EXPECT_EQ(Flights(), 0);
    const auto stored = StoredRecord(kRoom);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->nowGetPlazzCount, 5);
    EXPECT_FALSE(stored->isReward);
}

// With three pieces the flights start at 0.6, 2.1 and 3.6 s and land at 1.6, 3.1 and 4.6 s;
// Continue takes Share's place at 5.1 s.
TEST_F(MapRewardTest, EachPieceFliesOneAndAHalfSecondsThenContinueShows) {
    Collect(kRoom, kRoomPieces, 2);
    Open(kRoom, 3);
    const std::int64_t coins = Coins();

    RunTo(0.55);
    EXPECT_EQ(Flights(), 0);
    RunTo(0.65);
    EXPECT_EQ(Flights(), 1);
    // The count follows each landing, 1 s after its flight starts.
    RunTo(1.55);
    EXPECT_EQ(ui_.Text(kCount), "Puzzle : 2/12");
    RunTo(1.65);
    EXPECT_EQ(ui_.Text(kCount), "Puzzle : 3/12");
    RunTo(2.15);
    EXPECT_EQ(Flights(), 2);
    RunTo(3.65);
    EXPECT_EQ(Flights(), 3);

    // 0.6 + 3 × 1.5 s.
    RunTo(5.05);
    EXPECT_FALSE(ui_.IsActive(kContinue));
    RunTo(5.15);
    EXPECT_TRUE(ui_.IsActive(kContinue));
    EXPECT_FALSE(ui_.IsActive(kShare));
    EXPECT_EQ(ui_.Text(kCount), "Puzzle : 5/12");
    const auto tiles = Tiles();
    // A tile is uncovered in two ways: those of pieces held before are inactive, while those that
    // flew stay active with an alpha of 0. Here that is 2 + 3.
    const long uncovered = std::ranges::count_if(tiles, [](const plat::Ref<plat::Node>& tile) {
        return !tile->activeSelf() || tile->GetComponent<plat::ui::Image>()->color().a == 0.0F;
    });
    EXPECT_EQ(uncovered, 5);
    // Continue fades in, so its alpha is read about 0.6 s after it appeared.
    RunTo(5.7);
    EXPECT_FLOAT_EQ(ui_.Get<plat::ui::Image>(kContinue)->color().a, 1.0F);
    EXPECT_EQ(Coins(), coins) << "an unfinished map pays nothing";
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// Ten pieces and three won would make 13 of 12, so one is dropped and two fly, at 0.6 and 2.1 s.
// The reward follows at 3.6 s, Continue at 4.6 s and the pay at 5.1 s.
TEST_F(MapRewardTest, ExtraPiecesAreDroppedAndTheRewardIsPaidAfterTheScreenClosed) {
    Collect(kRoom, kRoomPieces, 10);
    const std::int64_t coins = Coins();
    const std::int64_t gems = Gems();
    Open(kRoom, 3);

    EXPECT_EQ(saves_, 1);
    EXPECT_FALSE(PlazzRecord::GetRecoder(kRoom)->isReward) << "marked paid only when paid";
    // The stored record must also say unpaid, so that a game closed before the pay still owes it
    // at the next opening.
    EXPECT_FALSE(StoredRecord(kRoom)->isReward);

    // Two flights, the reward flies at 0.6 + 2 × 1.5 s, Continue shows 1 s later and is tapped.
    RunTo(4.55);
    EXPECT_FALSE(ui_.IsActive(kContinue));
    RunTo(4.65);
    EXPECT_EQ(Flights(), 2);
    EXPECT_EQ(ui_.Text(kCount), "Puzzle : 12/12");
    EXPECT_EQ(std::ranges::count(device_.Clips(Kind::OneShot), std::string("reward")), 1);
    // Tapped before the pay is due: the close half a second later must not cancel it.
    ASSERT_TRUE(ui_.Click(kContinue));

    // Paid 1.5 s after the reward's flight, as the screen goes.
    RunTo(5.05);
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(PlazzRecord::GetRecoder(kRoom)->isReward);
    RunTo(5.15);
    EXPECT_EQ(Coins(), coins + kRoomCoins);
    EXPECT_EQ(Gems(), gems + kRoomGems);
    EXPECT_EQ(KXPlayer::i()->allFinishPlazzCount, 1);
    const auto stored = StoredRecord(kRoom);
    EXPECT_TRUE(stored->isReward);
    EXPECT_EQ(stored->nowGetPlazzCount, kRoomPieces);
    // Runs well past the close, so a second payment by the departing screen would show in the
    // coins.
    RunTo(8.0);
    EXPECT_FALSE(ui_.Find(kScreen)) << "closed 0.5 s after the tap";
    EXPECT_EQ(Coins(), coins + kRoomCoins) << "paid once";
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// The room is full and marked paid, so the two pieces won change nothing and the sequence goes
// straight to Continue at 0.6 s.
TEST_F(MapRewardTest, AFinishedAndPaidMapShowsContinueAtOnceAndSavesNothing) {
    Collect(kRoom, kRoomPieces, kRoomPieces, true);
    const std::int64_t coins = Coins();
    Open(kRoom, 2);

    RunTo(0.55);
    EXPECT_FALSE(ui_.IsActive(kContinue));
    RunTo(0.65);
    EXPECT_TRUE(ui_.IsActive(kContinue));
    RunTo(3.0);
    EXPECT_EQ(saves_, 0);
    EXPECT_EQ(Flights(), 0);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(ui_.Text(kCount), "Puzzle : 12/12");
}

// Full but not marked paid: no piece flies, so the reward sets off at 0.6 s and is paid 1.5 s
// later, at 2.1 s. The extra piece causes no save of its own.
TEST_F(MapRewardTest, AFinishedMapWhosePayWasCutOffIsPaidOnThisOpening) {
    Collect(kRoom, kRoomPieces, kRoomPieces);
    const std::int64_t coins = Coins();
    Open(kRoom, 1);

    RunTo(2.05);
    EXPECT_EQ(Coins(), coins);
    RunTo(2.15);
    EXPECT_EQ(Coins(), coins + kRoomCoins);
    EXPECT_TRUE(StoredRecord(kRoom)->isReward);
    EXPECT_EQ(Flights(), 0);
    EXPECT_EQ(saves_, 1) << "the pay's save alone";
}

TEST_F(MapRewardTest, PiecesWithoutATileAreKeptButNotFlown) {
    // No record is stored beforehand, so the screen has to create the room's record itself.
    Open(kGridlessRoom, 2);

    EXPECT_TRUE(Tiles().empty()) << "no grid fits 97 pieces";
    EXPECT_EQ(saves_, 1);
    EXPECT_EQ(PlazzRecord::GetRecoder(kGridlessRoom)->nowGetPlazzCount, 2);
    EXPECT_EQ(ui_.Text(kGemCount), "5");
    EXPECT_EQ(ui_.Text(kCoinCount), "0") << "a stack the row lacks counts 0";
    // With nothing to fly, the label jumps to the new count and Continue appears at the moment the
    // first flight would have started.
    RunTo(0.65);
    EXPECT_EQ(ui_.Text(kCount), "Puzzle : 2/97");
    EXPECT_TRUE(ui_.IsActive(kContinue));
    EXPECT_EQ(Flights(), 0);
    // The four are Buttons, PuzzleContent, PuzzleCount and PuzzleReward; a flying copy would add a
    // fifth.
    EXPECT_EQ(ui_.Find(std::string(kScreen) + "/Content")->childCount(), 4) << "no flying copies";
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(MapRewardTest, ContinueRunsTheChainsNextStepHalfASecondLaterBeforeTheMapCloses) {
    Collect(kRoom, kRoomPieces, kRoomPieces, true);
    Open(kRoom, 1);
    RunTo(0.65);
    bool isNextOpenAtClose = false;
    // Run as the screen closes, this notes whether the next one is already there; checking after
    // the frame could not tell the order, as both happen within it. The flag is captured by
    // reference, which holds because the close comes before the test ends.
    SceneExtention::SetCloseCallback(ui_.Find(kScreen), [&isNextOpenAtClose](const plat::Ref<plat::Node>&) {
        isNextOpenAtClose = UIManager::instance().FindItem(UITypeDefine::GameReadingUI) != nullptr;
    });

    ASSERT_TRUE(ui_.Click(kContinue));
    // The tap came at 0.65 s, so the next step is due at 1.15 s, between this check and the one at
    // 1.2 s.
    RunTo(1.1);
    EXPECT_FALSE(UIManager::instance().FindItem(UITypeDefine::GameReadingUI));
    EXPECT_TRUE(ui_.Find(kScreen));
    RunTo(1.2);
    EXPECT_TRUE(UIManager::instance().FindItem(UITypeDefine::GameReadingUI)) << "the waiting room asked for";
    EXPECT_FALSE(ui_.Find(kScreen));
    EXPECT_TRUE(isNextOpenAtClose) << "at the same moment the next step goes first";
}

TEST_F(MapRewardTest, ContinueUploadsThePiecesOnline) {
    ContinueAfterAPiece(true);
    ASSERT_TRUE(ui_.Click(kContinue));

    // Once: the second tap, while the map closes, is ignored.
    const auto sent = Sent(NetMessage::PlayerDataRealTimeSync);
    ASSERT_EQ(sent.size(), 1U);
    const auto body = MiniJsonExtensions::DecodeJson(sent[0]);
    EXPECT_EQ(MiniJsonExtensions::GetInt(body, "SyncType"), SyncCode::plazzDataChange);
    // SyncData is a JSON text inside the JSON body, so it is compared as a string: room 1 with 3 +
    // 1 pieces.
    EXPECT_EQ(MiniJsonExtensions::GetString(body, "SyncData").ValueOr(""), R"({"1":4})");
}

// The link is connected here too, so it is the isPlayOnline flag alone that holds the upload back.
TEST_F(MapRewardTest, ContinueOfflineUploadsNothing) {
    ContinueAfterAPiece(false);

    EXPECT_TRUE(Sent(NetMessage::PlayerDataRealTimeSync).empty());
}

TEST_F(MapRewardTest, ShareOpensTheShareScreen) {
    Open(kRoom, 1);
    // Still before the first flight at 0.6 s. Share has to be tapped before Continue replaces it.
    RunTo(0.2);

    ASSERT_TRUE(ui_.Click(kShare));
    EXPECT_TRUE(UIManager::instance().FindItem(UITypeDefine::ShareAndGiftUI)) << "asked for by its entry";
    // The share screen opens over the map, which stays active beneath it.
    EXPECT_TRUE(ui_.IsActive(kScreen));
}

// Drawn as a piece flies and once Continue shows.
TEST_F(MapRewardTest, IsDrawnWithItsPictureTilesAndReward) {
    // Two pieces fly at 0.6 and 2.1 s, so 1.1 s catches the first in mid-air. Continue appears at
    // 3.6 s and has faded in by 4.2 s. Both pictures come from one run of the screen, so the times
    // must be listed in rising order.
    Collect(kRoom, kRoomPieces, 5);
    Open(kRoom, 2);
    for (const auto& [seconds, picture] :
         {std::pair{1.1, "MapRewardUI-Flying"}, std::pair{4.2, "MapRewardUI"}}) {
        SCOPED_TRACE(picture);
        RunTo(seconds);
        plat::test::ScreenDrawing drawing;
        const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(picture));
        // Each drawing must have no blank art and no text reaching outside its rectangle;
        // comparing with an empty list makes a failure print the offenders.
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
    }
}

} // namespace
} // namespace bingo::test
