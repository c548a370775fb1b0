/*
 * Checks which room requests the client sends, and in what order, once it is connected to an
 * in-process server. Each test connects, makes its KXCommonFunction calls, pumps one frame and
 * reads the texts logged under a message id. The in/out request also depends on KXSwapValue:
 * isPlayOnline decides whether it is sent, and nowRounderPlayLevel supplies its level, so both are
 * set before the call.
 */
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXSwapValue.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "tests/support/ServerGame.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The client connected to the in-process server, no login: what it sends is recorded.
class RoomRequestTest : public ServerGame {
protected:
    void Connect() {
        NetworkManager::instance().SendConnect();
        // Frames are pumped until the connection is up, with a limit of 2.0 so that a failed
        // connection ends the test instead of hanging it.
        ASSERT_TRUE(PumpUntil([] { return NetworkManager::connected(); }, 2.0));
    }
};

TEST_F(RoomRequestTest, TheRoomRequestCarriesItsCodeTheReconnectAndTheChosenLevel) {
    Connect();
    KXSwapValue::isPlayOnline = true;
    struct Case {
        int code;
        bool reconnect;
        int level;
    };
    const std::vector<Case> cases{{1, false, 1}, {2, false, 3}, {1, true, 2}};
    for (const Case& c : cases) {
        // The level is not an argument; the request takes it from here when it is sent. Changing
        // it between calls gives the three messages levels 1, 3 and 2.
        KXSwapValue::nowRounderPlayLevel = c.level;
        KXCommonFunction::SendInOutRoomMessage(c.code, c.reconnect);
    }
    Pump(kFrameSeconds);
    const std::vector<std::string> sent = SentTexts(NetMessage::PlayerInOutRoom);
    ASSERT_EQ(sent.size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(sent[index]);
        EXPECT_EQ(MiniJsonExtensions::GetInt(body, "Code"), cases[index].code) << index;
        // The fallback is the opposite of the expected value, so a message without the field fails
        // instead of passing by luck.
        EXPECT_EQ(MiniJsonExtensions::GetBool(body, "Reconnect", !cases[index].reconnect),
                  cases[index].reconnect)
            << index;
        EXPECT_EQ(MiniJsonExtensions::GetInt(body, "GameLevel"), cases[index].level) << index;
    }
}

TEST_F(RoomRequestTest, TheRoomRequestIsNotSentOffline) {
    // The link is up on purpose: isPlayOnline alone must be what holds the requests back.
    Connect();
    KXSwapValue::isPlayOnline = false;
    KXCommonFunction::SendInOutRoomMessage(1, false);
    KXCommonFunction::SendInOutRoomMessage(2, false);
    Pump(kFrameSeconds);
    EXPECT_TRUE(SentTexts(NetMessage::PlayerInOutRoom).empty());
}

TEST_F(RoomRequestTest, AReconnectInARoundAsksForTheWinnersBeforeTheRoundState) {
    Connect();
    std::vector<std::size_t> stateRequestsWhenAsked;
    RoundHooks::winners().UpdateBingoUserList = [&] {
        // Each call notes how many state requests were already logged, so one vector records both
        // how often the winners were asked for and whether that came first.
        stateRequestsWhenAsked.push_back(SentTexts(NetMessage::GetRounderAllInfo).size());
    };
    KXCommonFunction::SendInGameReconnectMsg();
    Pump(kFrameSeconds);
    EXPECT_EQ(stateRequestsWhenAsked, std::vector<std::size_t>{0}) << "the winners are asked for once, first";
    EXPECT_EQ(SentTexts(NetMessage::GetRounderAllInfo), std::vector<std::string>{R"({"Code":1})"});
}

} // namespace
} // namespace bingo::test
