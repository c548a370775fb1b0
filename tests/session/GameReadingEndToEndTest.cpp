/*
 * Plays one account from the lobby through a paid round and its closing screens, back to the
 * lobby, and then through a second client start. The stages share one test body, because each
 * starts from the wallet, room and server account the previous one left. Client state is read from
 * the singletons, messages from the sent log and from a recorder hooked into the network manager,
 * and the server's view from its stored account.
 */
#include "GameReadingFixture.h"
#include "data/config/KXConst.h"
#include "data/net/NetDefine.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXDataManager.h"
#include "data/player/PlayerData.h"
#include "data/storage/CanSaveEventManager.h"
#include "session/DatingUICtrl.h"
#include "tests/support/PostRoundChain.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// Upper bounds for polling, not expected durations. The chain limit is divided by the frame length
// below, because the chain player takes a number of frames.
constexpr double kRoundLimitSeconds = 30.0;
constexpr double kChainLimitSeconds = 60.0;

// The game end to end through the waiting room against the in-process server with its short room timing.
class GameReadingEndToEndTest : public GameReadingFixture {
protected:
    // Records every message the client receives from now on (until the client stops).
    void RecordReceived() {
        // This replaces the current observer instead of chaining to it. Texts are kept with their
        // ids in arrival order, so one list serves every message type.
        NetworkManager::instance().onReceiveStringData = [this](int id, const std::string& text) {
            received_.emplace_back(id, text);
        };
    }
    [[nodiscard]] std::vector<std::string> Received(int id) const {
        std::vector<std::string> texts;
        for (const auto& [receivedId, text] : received_) {
            if (receivedId == id) {
                texts.push_back(text);
            }
        }
        return texts;
    }

    // Picks the room in the lobby as its room card does.
    void PickRoom(int level) {
        const auto lobby = ui_.Find(kLobby)->GetComponent<DatingUICtrl>();
        ASSERT_TRUE(lobby);
        lobby->OnSelectLevel(*KXDataManager::GetLevelConfig(level));
        ASSERT_TRUE(PumpUntil([this] { return static_cast<bool>(Screen()); }, kLobbyLimitSeconds));
        PumpFrames(1);
    }

    // Decodes the wallet the server has stored, so a match shows that the upload arrived and not
    // just that the client's copy changed. A missing account gives -1, which no expected balance
    // equals.
    [[nodiscard]] std::int64_t ServerGems() {
        const std::optional<server::StoredAccount> account = game().FindAccount(DeviceId());
        return account ? PlayerData::DecodeJson(account->playerData)->diamonCount : -1;
    }

    std::vector<std::pair<int, std::string>> received_;
};

TEST_F(GameReadingEndToEndTest, FromTheLobbyThroughARoundAndBackAndAgainOnTheNextStart) {
    ReachLobby(true);
    RecordReceived();
    PickRoom(1);
    EXPECT_FALSE(ui_.Find(kLobby)) << "the lobby closes itself";
    // The room runs on the server's own clock, so the visit may begin in a countdown or during a
    // round, and either text is accepted.
    const std::string wait = WaitText();
    EXPECT_TRUE(wait.starts_with("New round will start in ") || wait.starts_with("Round over after "))
        << wait;

    // One card costs one gem here, so 10 becomes 9. The same tap reports the count to the server
    // and stores one pending bet event.
    ASSERT_EQ(PlayerData::i()->diamonCount, 10);
    PayCards(1);
    EXPECT_EQ(PlayerData::i()->diamonCount, 9);
    EXPECT_EQ(SentTexts(NetMessage::PlayerSelectCard), std::vector<std::string>{"{\"Msg\":1}"});
    EXPECT_EQ(CanSaveEventManager::instance().GetEvents(KXConst::cse_PalyerBetCost, false, false).size(), 1U);

    ASSERT_TRUE(
        PumpUntil([this] { return ui_.Find(kRoundScreen) && !ui_.Find(kReading); }, kRoundLimitSeconds))
        << "the server's start opens the round screen";
    ASSERT_FALSE(Received(NetMessage::StartGameMsg).empty());
    Pump(kFrameSeconds);
    EXPECT_TRUE(CanSaveEventManager::instance().GetEvents(KXConst::cse_PalyerBetCost, false, false).empty())
        << "the round took the pending bet";
    EXPECT_EQ(ServerGems(), 9);

    ASSERT_TRUE(
        PumpUntil([this] { return !Received(NetMessage::NotifiGameOver).empty(); }, kRoundLimitSeconds));
    // Taken before the chain runs, so that the comparison below proves the new waiting room sent a
    // request of its own.
    const std::size_t asked = SentTexts(NetMessage::GetRounderAllInfo).size();
    const std::vector<std::string> chain = PlayPostRoundChain(
        ui_, [this] { Pump(kFrameSeconds); }, static_cast<int>(kChainLimitSeconds / kFrameSeconds));
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front(), "SummaryUI");
    ASSERT_EQ(chain.back(), "GameReadingUI") << "the chain ends in the waiting room";
    ASSERT_TRUE(PumpUntil([this] { return static_cast<bool>(Screen()); }, 1.0));
    ASSERT_GT(SentTexts(NetMessage::GetRounderAllInfo).size(), asked);
    EXPECT_EQ(SentTexts(NetMessage::GetRounderAllInfo).back(), "");
    Pump(kFrameSeconds);
    EXPECT_FALSE(WaitText().empty()) << "the next wait";
    EXPECT_EQ(CenterPart()->nowRounderCardCount(), 0) << "a new room visit chooses again";

    ASSERT_TRUE(ui_.Click(At("Content/Top/Home")));
    Pump(kFrameSeconds);
    EXPECT_TRUE(ui_.Find(kLobby));
    EXPECT_FALSE(ui_.Find(kReading));
    const std::optional<JsonObject> left =
        MiniJsonExtensions::DecodeJson(SentTexts(NetMessage::PlayerInOutRoom).back());
    EXPECT_EQ(MiniJsonExtensions::GetInt(left, "Code"), NetDefine::OutRoomCode);
    EXPECT_EQ(game().RoomState(1)->CardUserCount, 0);

    // Emptied so that the single login counted below belongs to the second start. The recorder
    // goes in again after the restart and before any frames are pumped, or the login reply could
    // be missed.
    received_.clear();
    RestartClient();
    RecordReceived();
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    const std::vector<std::string> logins = Received(NetMessage::Login);
    ASSERT_EQ(logins.size(), 1U);
    EXPECT_EQ(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(logins[0]), "SyncDir"),
              NetDefine::DataSyncDir_C_S);
    EXPECT_EQ(PlayerData::i()->diamonCount, 9);
    EXPECT_EQ(ServerGems(), 9);
}

} // namespace
} // namespace bingo::test
