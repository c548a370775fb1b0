// Online rounds against the stand-in game server: in process on a clock stepped with the frames, and the
// program against the server program on the wall clock.
#include "data/common/GameState.h"
#include "data/common/ItemType.h"
#include "data/config/KXConfig.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXSwapValue.h"
#include "platform/core/World.h"
#include "server/AccountStore.h"
#include "server/GameServer.h"
#include "server/LevelTable.h"
#include "server/testing/ManualServerClock.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/tools/roundsim/RoundSimFixture.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/JsonReader.h"
#include "tools/roundsim/OnlineSession.h"
#include "tools/roundsim/RoundSimulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bingo::tools::test {
namespace {

constexpr int kLevel = 1;

std::filesystem::path LevelsSource() {
    return std::filesystem::path(BINGO_SOURCE_ASSETS) / "GameData/ExcleTable/Sources/GameLevelConfig.json";
}

// The events of the kind in a trace line.
std::vector<JsonObject> EventsOf(const std::string& line, std::string_view kind) {
    std::vector<JsonObject> found;
    const std::optional<JsonValue> round = JsonReader::Parse(line, JsonReader::TrailingText::Refuse);
    for (const JsonValue& event : *round->If<JsonObject>()->Find("events")->If<JsonArray>()) {
        if (*event.If<JsonObject>()->Find("e") == JsonValue(kind)) {
            found.push_back(*event.If<JsonObject>());
        }
    }
    return found;
}

bool FieldIs(const std::string& line, std::string_view key, const JsonValue& value) {
    const std::optional<JsonValue> round = JsonReader::Parse(line, JsonReader::TrailingText::Refuse);
    const JsonValue* field = round ? round->If<JsonObject>()->Find(key) : nullptr;
    return field != nullptr && *field == value;
}

// The game server in process on a free port, its clock stepped with the game's frames: after each frame
// it catches up with the frame's time and the client is given a moment to receive what it sent.
class RoundSimOnlineTest : public RoundSimFixture {
protected:
    static constexpr std::uint64_t kServerSeed = 7;

    RoundSimOnlineTest() {
        server::GameServerSettings settings;
        settings.port = 0;
        settings.dataFolder = folder_.Path();
        settings.levels = server::LevelTable::Load(LevelsSource());
        settings.seed = kServerSeed;
        settings.timing.waitMs = 1000;
        settings.timing.callSpeedMs = 1000;
        settings.timing.graceMs = 3000;
        settings.timing.overWaitMs = 1000;
        server_ = std::make_unique<server::GameServer>(settings, clock_);
        port_ = server_->Start();
    }
    // The client first: its threads end before the server goes.
    ~RoundSimOnlineTest() override {
        plat::World::Instance().Reset();
        server_->Stop();
    }
    RoundSimOnlineTest(const RoundSimOnlineTest&) = delete;
    RoundSimOnlineTest& operator=(const RoundSimOnlineTest&) = delete;

    [[nodiscard]] RoundSimOptions Online(std::uint32_t seed, int cards) const {
        RoundSimOptions options;
        options.seed = seed;
        options.cards = cards;
        options.level = kLevel;
        options.server = ServerAddress{"127.0.0.1", port_};
        return options;
    }

    [[nodiscard]] RoundSimulator::FramePacer Pacer() {
        return [this] {
            ++frames_;
            const auto due =
                std::llround(static_cast<double>(frames_) * RoundSimulator::kFrameSeconds * 1000.0);
            clock_->Advance(due - serverMs_);
            serverMs_ = due;
            server_->Tick();
            static_cast<void>(NetworkManager::WaitForQueuedMessage(std::chrono::milliseconds(2)));
        };
    }

    plat::test::TemporaryDirectory folder_;
    std::shared_ptr<server::ManualServerClock> clock_ = std::make_shared<server::ManualServerClock>();
    std::unique_ptr<server::GameServer> server_;
    std::uint16_t port_ = 0;
    long long frames_ = 0;
    long long serverMs_ = 0;
};

TEST_F(RoundSimOnlineTest, ARoundWithRankedClaimsEndsByTheServer) {
    RoundSimulator simulator(Online(1, 6), Pacer());
    const std::string line = simulator.PlayRound();
    EXPECT_EQ(FaultsOf(line), "") << line;
    EXPECT_TRUE(FieldIs(line, "mode", "online"));
    const std::vector<JsonObject> ranks = EventsOf(line, "rank");
    ASSERT_GE(ranks.size(), 2u) << line;
    EXPECT_EQ(*ranks[0].Find("rank"), JsonValue(1));
    EXPECT_EQ(*ranks[1].Find("rank"), JsonValue(2));
    EXPECT_EQ(*EventsOf(line, "end").at(0).Find("reason"), JsonValue("server"));
}

TEST_F(RoundSimOnlineTest, AJoinHalfWayDaubsWhatWasCalledAndSkipsTheCountdown) {
    RoundSimulator simulator(Online(4, 2), Pacer());
    ASSERT_TRUE(server_->ForceRoomState(kLevel, 1, 0));
    const std::string line = simulator.PlayRound();
    EXPECT_EQ(FaultsOf(line), "") << line;
    EXPECT_TRUE(FieldIs(line, "halfWay", true)) << line;
}

TEST_F(RoundSimOnlineTest, AGameOverPushWithABadRankStillEndsTheRoundThreeSecondsLater) {
    const RoundSimOptions options = Online(6, 2);
    RoundSimulator::FramePacer stepServer = Pacer();
    bool pushed = false;
    RoundSimulator simulator(options, [&] {
        stepServer();
        if (!pushed && KXSwapValue::gameState() == GameState::Playing) {
            const std::string gameId =
                server_->FindAccount(OnlineSession::GuestUniqueId(options.seed))->gameId;
            pushed = server_->PushToAccount(
                gameId, NetMessage::NotifiGameOver,
                R"({"Code":7,"Msgs":[[1.5,"first"],{"UserCount":1,"CardCount":2,"AllBingoCount":"two"}]})");
        }
    });
    const std::string line = simulator.PlayRound();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(FaultsOf(line), "") << line;
    EXPECT_EQ(*EventsOf(line, "end").at(0).Find("reason"), JsonValue("server"));
    EXPECT_LT(*EventsOf(line, "state").back().Find("t")->If<double>(), 15.0) << "ended by the early push";
}

// The second round starts from the chain's waiting room, which picks the cards (28) and, like every chain,
// asks for the room's state (26) once: the simulator sends neither.
TEST_F(RoundSimOnlineTest, RoundsFollowOneAnotherThroughTheChainsWaitingRoom) {
    RoundSimulator simulator(Online(5, 1), Pacer());
    const std::string first = simulator.PlayRound();
    const std::string second = simulator.PlayRound();
    EXPECT_EQ(FaultsOf(first), "") << first;
    EXPECT_EQ(FaultsOf(second), "") << second;
    EXPECT_TRUE(FieldIs(second, "roundTimes", 1));
    EXPECT_TRUE(FieldIs(second, "start", "waitingRoom"));
    for (const std::string& line : {first, second}) {
        const auto asks = std::ranges::count_if(EventsOf(line, "net"), [](const JsonObject& event) {
            return *event.Find("id") == JsonValue(NetMessage::GetRounderAllInfo) &&
                   event.Find("called") == nullptr;
        });
        EXPECT_EQ(asks, 1) << line;
    }
}

// The server program, started on free ports with short rounds; ended by a signal. Under the sanitizers a
// round waits long after its last call, so that the client, slower there than real time on a busy machine,
// may still claim in it; how many of its claims rank there is left to the timing (two do here).
class ServerProgram {
public:
    explicit ServerProgram(const std::string& dataFolder) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            throw std::runtime_error("pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> arguments{BINGO_SERVER_PATH,
                                           "--port",
                                           "0",
                                           "--web-port",
                                           "0",
                                           "--res-port",
                                           "0",
                                           "--data",
                                           dataFolder,
                                           "--wait",
                                           "1000",
                                           "--call-speed",
                                           "300",
                                           "--grace",
                                           std::to_string(BINGO_ROUNDSIM_SERVER_GRACE_MS),
                                           "--over-wait",
                                           "1000"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, BINGO_SERVER_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        output_ = fdopen(pipeEnds[0], "r");
        if (spawned != 0 || output_ == nullptr) {
            throw std::runtime_error("cannot start bingo-server");
        }
    }
    ~ServerProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ != nullptr) {
            fclose(output_);
        }
    }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // The game port from the program's first line, "game port N".
    int GamePort() {
        char text[256];
        if (fgets(text, sizeof text, output_) == nullptr) {
            return 0;
        }
        std::istringstream words(text);
        std::string name;
        std::string word;
        int port = 0;
        words >> name >> word >> port;
        return name == "game" ? port : 0;
    }

private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
};

const JsonObject& ObjectAt(const JsonObject& object, std::string_view key) {
    return *object.Find(key)->If<JsonObject>();
}

std::int64_t IntAt(const JsonObject& object, std::string_view key) {
    const JsonValue* value = object.Find(key);
    return value != nullptr && value->If<std::int64_t>() != nullptr ? *value->If<std::int64_t>() : -1;
}

// A tally names only the kinds the round won.
std::int64_t TallyCount(const JsonObject& tally, std::string_view kind) {
    return std::max<std::int64_t>(IntAt(tally, kind), 0);
}

// The board page as the server stores it: the kinds by number, or null before a page is rolled.
JsonValue StoredBoardPage(const JsonValue& names) {
    const JsonArray* list = names.If<JsonArray>();
    if (list == nullptr) {
        return nullptr;
    }
    JsonArray kinds;
    for (const JsonValue& name : *list) {
        kinds.emplace_back(static_cast<int>(*EnumFromName<ItemType>(*name.If<std::string>())));
    }
    return kinds;
}

// The coins and gems of the rank rows of the ranks (rank r pays row r - 1; ranks past the rows pay none).
std::pair<std::int64_t, std::int64_t> RankRowPay(const JsonArray& ranks) {
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    const auto& rows = KXConfig::i().bingoRankRewards;
    for (const JsonValue& rank : ranks) {
        const std::int64_t row = *rank.If<std::int64_t>() - 1;
        if (row < 0 || row >= static_cast<std::int64_t>(rows.size())) {
            continue;
        }
        for (const ToolsItem& stack : rows[static_cast<std::size_t>(row)]) {
            (stack.type.ValueOr("") == "Coin" ? coins : gems) += stack.count;
        }
    }
    return {coins, gems};
}

// The program against the server program: a round of six auto-daubed cards, whose claims rank, pays the
// rank rows on top of the bingos' gems, and once the chain has reached the waiting room the server stores
// what the device holds.
// The packaged tables are read by the checks.
class RoundSimServerProgramTest : public RoundSimFixture {};

TEST_F(RoundSimServerProgramTest, ARankedOnlineRoundPaysTheRankRowsAndTheServerStoresTheDevicesData) {
    constexpr std::uint32_t kSeed = 9;
    plat::test::TemporaryDirectory folder;
    const std::filesystem::path data = folder.Path() / "data";
    ProgramRun run;
    {
        ServerProgram server(data.string());
        const int port = server.GamePort();
        ASSERT_GT(port, 0);
        run = RunProgram(std::string(BINGO_ROUNDSIM_PATH) + " --seed " + std::to_string(kSeed) +
                         " --cards 6 --auto-daub --server 127.0.0.1:" + std::to_string(port));
    }
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FaultsOf(lines[0]), "") << lines[0];
    const JsonObject round = *JsonReader::Parse(lines[0], JsonReader::TrailingText::Refuse)->If<JsonObject>();
    EXPECT_TRUE(FieldIs(lines[0], "mode", "online"));

    const JsonArray& ranks = *round.Find("ranks")->If<JsonArray>();
    ASSERT_GE(ranks.size(), static_cast<std::size_t>(BINGO_ROUNDSIM_RANKED_CLAIMS)) << "ranked claims";
    const std::vector<JsonObject> pays = EventsOf(lines[0], "pay");
    ASSERT_EQ(pays.size(), 1u);
    const JsonObject& tally = ObjectAt(round, "tally");
    ASSERT_LT(IntAt(tally, "DoubleAllWin"), 1) << "a doubling seed: pick another";
    const auto [rankCoins, rankGems] = RankRowPay(ranks);
    const std::int64_t bingoGems = TallyCount(tally, "Bingo") * IntAt(round, "bet");
    EXPECT_EQ(IntAt(pays[0], "coin"), TallyCount(tally, "Coin") + rankCoins);
    EXPECT_EQ(IntAt(pays[0], "gem"), TallyCount(tally, "Diamond") + bingoGems + rankGems);

    const std::optional<server::StoredAccount> stored =
        server::AccountStore(data).FindByUniqueId(OnlineSession::GuestUniqueId(kSeed));
    ASSERT_TRUE(stored);
    const JsonObject profile =
        *JsonReader::Parse(stored->playerData, JsonReader::TrailingText::Refuse)->If<JsonObject>();
    const JsonObject progress =
        *JsonReader::Parse(stored->kxPlayer, JsonReader::TrailingText::Refuse)->If<JsonObject>();
    const JsonObject& after = ObjectAt(ObjectAt(round, "player"), "after");
    EXPECT_EQ(IntAt(profile, "coinCount"), IntAt(after, "coins"));
    EXPECT_EQ(IntAt(profile, "diamonCount"), IntAt(after, "gems"));
    EXPECT_EQ(IntAt(profile, "playerLevel"), IntAt(after, "level"));
    EXPECT_EQ(IntAt(profile, "exper"), IntAt(after, "exper"));
    EXPECT_EQ(IntAt(progress, "keyCount"), IntAt(after, "keys"));
    for (const std::string_view statistic :
         {"allBingoCount", "allRounderTimes", "allPlayCardCount", "nowLevelPlayTimes", "smallLevelOpen"}) {
        EXPECT_EQ(IntAt(progress, statistic), IntAt(after, statistic)) << statistic;
    }
    const JsonValue* storedPage = progress.Find("smallLevelRewards");
    EXPECT_EQ(storedPage != nullptr ? *storedPage : JsonValue(nullptr),
              StoredBoardPage(*after.Find("smallLevelRewards")));
    // The stored pieces are a count per level.
    const JsonValue* puzzle = after.Find("puzzle");
    const std::string pieces = *progress.Find("plazzData")->If<std::string>();
    if (puzzle->If<JsonObject>() == nullptr) {
        EXPECT_EQ(pieces, "");
    } else {
        const JsonObject counts =
            *JsonReader::Parse(pieces, JsonReader::TrailingText::Refuse)->If<JsonObject>();
        EXPECT_EQ(static_cast<std::size_t>(IntAt(counts, "1")),
                  puzzle->If<JsonObject>()->Find("pieces")->If<JsonArray>()->size());
    }
}

} // namespace
} // namespace bingo::tools::test
