#include "data/common/GameState.h"
#include "data/config/KXConst.h"
#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/testing/TestDriver.h"
#include "round/BingoGrid.h"
#include "round/BingoGridNode.h"
#include "round/BingoPanelCtrl.h"
#include "round/CallNumberManager.h"
#include "round/GameMainUICtrl.h"
#include "round/NodeOprations.h"
#include "server/RoomTiming.h"
#include "tests/support/ServerGame.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/MiniJsonExtensions.h"
#include "tools/roundsim/RoundStarter.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr int kLevel = 1;
constexpr int kCardSide = 5;
// A round of 29 calls half a second apart, ending 2 s after its last call.
constexpr std::int64_t kCallMs = 500;
constexpr double kRoundSeconds = 29 * 0.5 + 2.0;
constexpr double kStartLimit = 12.0;
constexpr std::chrono::milliseconds kPushWait{3};

// A logged-in guest in the lobby of the game against the in-process server, who enters the level's room and
// picks cards; the room's start push opens the round screen as the waiting room would.
class OnlineRoundTest : public ServerGame {
protected:
    OnlineRoundTest() {
        game().SetTiming({.waitMs = 1000, .callSpeedMs = kCallMs, .graceMs = 2000, .overWaitMs = 1000});
        MessageManger::instance().AddEvent(
            ProjectMessage::OnReConnectServerSucess,
            MessageManger::Handler([this](int, const std::any&) { ++rejoins_; }));
    }

    // Frames until done holds after one, at most maxSeconds. The server's pushes travel on its own I/O
    // thread, apart from the replies the pump waits for: each frame leaves them a moment to arrive.
    bool PlayUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double played = 0; played < maxSeconds; played += kFrameSeconds) {
            if (PumpUntil(done, kFrameSeconds)) {
                return true;
            }
            static_cast<void>(NetworkManager::WaitForQueuedMessage(kPushWait));
        }
        return false;
    }
    void Play(double seconds) {
        static_cast<void>(PlayUntil([] { return false; }, seconds));
    }

    void ReachLobby() {
        Launch();
        ASSERT_TRUE(PlayUntil([this] { return static_cast<bool>(ui_.Find("Canvas/UIRoot/DaTingUI")); }, 8.0));
    }

    // Enters the room and picks cards; the round starts on the room's next start push.
    void EnterRoom(int cards) {
        // The lobby is gone once the player is in a room, as when it opens the waiting room.
        UIManager::instance().Close(UITypeDefine::DatingUI);
        auto& network = NetworkManager::instance();
        network.AddStringEvent(NetMessage::StartGameMsg,
                               NetworkManager::StringAction([this, cards](int, const std::string& json) {
                                   if (!started_) {
                                       started_ = tools::RoundStarter::StartFromPush(json, cards, kLevel);
                                       // As the HUD sets it going at the start of the round.
                                       KXSwapValue::nowRounderHavePreventBadBingo = preventAtStart_;
                                   }
                               }));
        network.SendStringMessage(NetMessage::PlayerInOutRoom,
                                  Json(JsonObject{{"Code", NetDefine::InRoomCode}, {"GameLevel", kLevel}}));
        network.SendStringMessage(NetMessage::PlayerSelectCard, Json(JsonObject{{"Msg", cards}}));
    }

    // In the lobby, in the room with cards, and playing them.
    void PlayRound(int cards) {
        ReachLobby();
        EnterRoom(cards);
        ASSERT_TRUE(PlayUntil(InPlay, kStartLimit));
    }

    [[nodiscard]] static std::string Json(const JsonObject& object) {
        return JsonWriter::Write(JsonValue(object), JsonWriter::Style::Compact);
    }

    [[nodiscard]] static bool InPlay() {
        const auto screen = GameMainUICtrl::instance();
        return screen && KXSwapValue::gameState() == GameState::Playing &&
               screen->contentObjsCtrl()->allPanels.front()->panelSate() == PanelSate::Operation;
    }
    [[nodiscard]] static std::vector<plat::Ref<BingoPanelCtrl>> cards() {
        return GameMainUICtrl::instance()->contentObjsCtrl()->allPanels;
    }
    [[nodiscard]] static int Bingos() { return KXDataManager::GetNowRounderReward(ItemType::Bingo); }
    [[nodiscard]] static bool SummaryOpen() {
        const auto summary = UIManager::instance().FindItem(UITypeDefine::SummaryUI);
        return summary && summary->uiObj;
    }

    // A line daubed as a power-up would, and BINGO pressed through the pointer, once the server can take it.
    void ClaimRight(const plat::Ref<BingoPanelCtrl>& card) {
        ASSERT_TRUE(
            PlayUntil([] { return CallNumberManager::instance().aleryCallNumbers().size() >= 4; }, 5.0));
        for (int row = 0; row < kCardSide; ++row) {
            const auto cell = card->grid()->GetNode(0, row);
            if (cell->selectState != NodeSelectState::SelectedRight) {
                NodeOprations::DoNodeSelectRight(cell, KXConst::nst_Tools, false, false, false);
            }
        }
        ASSERT_TRUE(plat::ui::TestDriver(card->node()).Click("BingoButton"));
        ASSERT_EQ(card->panelSate(), PanelSate::BingoRight);
    }

    // The rank ball's text of the card's right-claim effect; none without a shown ball.
    [[nodiscard]] static std::optional<std::string> RankShown(const plat::Ref<BingoPanelCtrl>& card) {
        const plat::ui::TestDriver onCard(card->node());
        const std::string ball = "BingoRightEffect/Cup/BlueBall";
        if (!onCard.Find(ball) || !onCard.IsActive(ball)) {
            return std::nullopt;
        }
        return onCard.Text(ball + "/Number");
    }

    [[nodiscard]] std::vector<JsonObject> Claims() const {
        std::vector<JsonObject> claims;
        for (const std::string& text : SentTexts(NetMessage::HavePlayerGetBingo)) {
            claims.push_back(MiniJsonExtensions::DecodeJson(text).value_or(JsonObject{}));
        }
        return claims;
    }

    bool started_ = false;
    bool preventAtStart_ = false;
    int rejoins_ = 0;
};

TEST_F(OnlineRoundTest, TwoRankedClaimsCountWithTheirRanksAndTheServerEndsTheRound) {
    PlayRound(2);
    ClaimRight(cards()[0]);
    ClaimRight(cards()[1]);
    ASSERT_TRUE(PlayUntil([] { return Bingos() == 2; }, 3.0));
    Play(2.5);
    EXPECT_EQ(RankShown(cards()[0]), "1");
    EXPECT_EQ(RankShown(cards()[1]), "2");
    EXPECT_EQ(KXSwapValue::gameState(), GameState::Playing)
        << "every card claimed: the server ends the round";

    ASSERT_TRUE(PlayUntil([] { return KXSwapValue::gameState() == GameState::GameOver; }, kRoundSeconds));
    EXPECT_EQ(KXSwapValue::getBingoRanks, (std::vector<std::int32_t>{1, 2}));
    ASSERT_TRUE(PlayUntil(SummaryOpen, 5.0));
    Play(kFrameSeconds);
    EXPECT_FALSE(GameMainUICtrl::instance());
    EXPECT_EQ(Bingos(), 2);
}

TEST_F(OnlineRoundTest, AHalfWayJoinStartsWithoutCountdownWithEveryCalledNumberDaubed) {
    ReachLobby();
    ASSERT_TRUE(game().ForceRoomState(kLevel, NetDefine::RounderGameing, 0));
    Play(2.0);
    EnterRoom(1);
    ASSERT_TRUE(PlayUntil([] { return static_cast<bool>(GameMainUICtrl::instance()); }, 2.0));
    EXPECT_TRUE(KXSwapValue::joinByHalfWay);
    const std::vector<int> calledAtJoin = CallNumberManager::instance().aleryCallNumbers();
    EXPECT_GE(calledAtJoin.size(), 3u);
    ASSERT_TRUE(PlayUntil(InPlay, 3.0)) << "no countdown";
    for (const int number : calledAtJoin) {
        const auto cell =
            cards()[0]->FindNode([number](const BingoGridNode& node) { return node.number == number; });
        if (cell) {
            EXPECT_EQ(cell->selectState, NodeSelectState::SelectedRight) << number;
        }
    }
}

TEST_F(OnlineRoundTest, AResyncToTheSameRoundCarriesOnAndOneToALaterRoundEndsIt) {
    PlayRound(1);
    // The calls pushed while the connection was down never came.
    auto& caller = CallNumberManager::instance();
    caller.ResetCallNumber(caller.willCallNumbers(), {});
    NetworkManager::instance().SendStringMessage(NetMessage::GetRounderAllInfo, R"({"Code": 1})");
    Play(kFrameSeconds * 2);
    EXPECT_EQ(rejoins_, 1);
    EXPECT_EQ(KXSwapValue::gameState(), GameState::Playing);
    const std::vector<int>& resynced = KXSwapValue::nowRounderData.CalledNumbers;
    ASSERT_FALSE(resynced.empty());
    ASSERT_GE(caller.aleryCallNumbers().size(), resynced.size());
    EXPECT_TRUE(std::equal(resynced.begin(), resynced.end(), caller.aleryCallNumbers().begin()));

    // The room moves on to its next round while the player is away.
    ASSERT_TRUE(game().ForceRoomState(kLevel, NetDefine::RounderGameing, 0));
    NetworkManager::instance().SendStringMessage(NetMessage::GetRounderAllInfo, R"({"Code": 1})");
    Play(kFrameSeconds * 2);
    EXPECT_EQ(KXSwapValue::gameState(), GameState::GameOver) << "at once";
    EXPECT_EQ(rejoins_, 1);
}

TEST_F(OnlineRoundTest, AnEndWithABadRankStillEndsTheRound) {
    PlayRound(1);
    ASSERT_TRUE(game().PushToAccount(PlayerData::i()->gameId, NetMessage::NotifiGameOver,
                                     R"({"Code": 7, "Msgs": [["first", 2], {"UserCount": 1}]})"));
    ASSERT_TRUE(PlayUntil([] { return KXSwapValue::getBingoRanks.has_value(); }, 1.0));
    EXPECT_EQ(KXSwapValue::getBingoRanks, (std::vector<std::int32_t>{2}));
    Play(2.75);
    EXPECT_EQ(KXSwapValue::gameState(), GameState::Playing);
    ASSERT_TRUE(PlayUntil([] { return KXSwapValue::gameState() == GameState::GameOver; }, 0.5));
}

TEST_F(OnlineRoundTest, ARepeatedClaimReplyCountsOnce) {
    PlayRound(2);
    ClaimRight(cards()[0]);
    ASSERT_TRUE(PlayUntil([] { return Bingos() == 1; }, 3.0));
    const std::string reply = R"({"Code": 1, "Msg": {"PanelIndex": 0, "Rank": 1}})";
    ASSERT_TRUE(game().PushToAccount(PlayerData::i()->gameId, NetMessage::HavePlayerGetBingo, reply));
    ASSERT_TRUE(game().PushToAccount(PlayerData::i()->gameId, NetMessage::HavePlayerGetBingo,
                                     R"({"Code": 1, "Msg": {"PanelIndex": 1, "Rank": 2}})"));
    Play(1.0);
    EXPECT_EQ(Bingos(), 1);
}

// With the prevent power-up set going at the start of the round, or without it.
class BadClaimTest : public OnlineRoundTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BadClaimTest, ABadClaimIsReportedUnlessThePreventPowerUpAbsorbsIt) {
    const bool prevent = GetParam();
    preventAtStart_ = prevent;
    PlayRound(1);
    ASSERT_TRUE(plat::ui::TestDriver(cards()[0]->node()).Click("BingoButton"));
    ASSERT_EQ(cards()[0]->panelSate(), PanelSate::BingoError);
    Play(kFrameSeconds * 2);
    const auto claims = Claims();
    if (prevent) {
        EXPECT_TRUE(claims.empty());
        ASSERT_TRUE(PlayUntil([] { return cards()[0]->panelSate() == PanelSate::Operation; }, 5.0));
    } else {
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims.back(), (JsonObject{{"PIndex", 0}, {"Code", 0}}));
        Play(5.0);
        EXPECT_EQ(cards()[0]->panelSate(), PanelSate::BingoError);
        EXPECT_EQ(KXSwapValue::gameState(), GameState::Playing) << "online rounds end only by the server";
    }
}

INSTANTIATE_TEST_SUITE_P(Prevent, BadClaimTest, ::testing::Bool());

} // namespace
} // namespace bingo::test
