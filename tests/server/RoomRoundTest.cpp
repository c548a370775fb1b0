/*
 * Plays rounds of the game server over real client connections, while a hand-stepped clock decides
 * when countdowns, calls and pauses end. Seat brings a player into a room, RunCountdown starts the
 * round, Advance makes the due calls, and Claim asks for a bingo. Answers are read with Ask and
 * pushes with Take. Because time moves only through Advance, the tests can check the state one
 * millisecond before and after a limit.
 */
#include "data/net/NetDefine.h"
#include "data/net/NetworkCode.h"
#include "data/net/RounderDataChangeMsg.h"
#include "data/net/RounderStateMsgCont.h"
#include "tests/server/ServerFixture.h"
#include "toolkit/base/FieldJson.h"

#include <algorithm>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

namespace bingo::server::test {

namespace {

constexpr std::int32_t kLevel = 1;

// The message must carry an object under Msg, because the result of MsgOf is dereferenced at once.
RounderStateMsgCont StateOf(const TestClient::Received& message) {
    return FieldJson::Read<RounderStateMsgCont>(*MsgOf(message));
}

// The value must be an array whose entries are all held as std::int64_t.
std::vector<std::int64_t> Numbers(const JsonValue& list) {
    std::vector<std::int64_t> numbers;
    for (const JsonValue& value : *list.If<JsonArray>()) {
        numbers.push_back(*value.If<std::int64_t>());
    }
    return numbers;
}

class Rooms : public ServerFixture {
protected:
    struct Player {
        std::unique_ptr<TestClient> client;
        std::string gameId;
    };

    // Connects, registers, logs in and enters the room of kLevel, then selects cards. With 0 cards
    // the selection is skipped, which leaves a player who is in the room but takes no part in the
    // round. The checks use EXPECT because the ASSERT macros of gtest cannot be used in a function
    // that returns a value.
    Player Seat(const std::string& uniqueId, std::int32_t cards) {
        Player player{Connect(), ""};
        player.gameId = LogIn(*player.client, uniqueId);
        const auto entered =
            player.client->Ask(NetMessage::PlayerInOutRoom,
                               JsonObject{{"Code", 1}, {"Reconnect", false}, {"GameLevel", kLevel}});
        EXPECT_EQ(CodeOf(entered), NetworkCode::SuccessCode);
        EXPECT_EQ(MiniJsonExtensions::GetInt(entered.body, "Msg"), NetDefine::InRoomCode);
        if (cards > 0) {
            EXPECT_EQ(CodeOf(player.client->Ask(NetMessage::PlayerSelectCard, JsonObject{{"Msg", cards}})),
                      NetworkCode::SuccessCode);
        }
        return player;
    }

    // Starts the round by running out the countdown; answers the start push of the player.
    void RunCountdown() { Advance(kWaitMs); }

    // The panel is the zero-based index of the player's card. Code 1 claims a bingo and code 0
    // reports a bad one, which the server must not answer with success.
    static TestClient::Received Claim(Player& player, std::int32_t panel, std::int32_t code) {
        return player.client->Ask(NetMessage::HavePlayerGetBingo,
                                  JsonObject{{"PIndex", panel}, {"Code", code}});
    }
};

TEST_F(Rooms, EnterEchoesReconnectAndRoundInfoTellsTheType) {
    Player ann = Seat("ann", 0);
    const auto reconnect = ann.client->Ask(
        NetMessage::PlayerInOutRoom, JsonObject{{"Code", 1}, {"Reconnect", true}, {"GameLevel", kLevel}});
    EXPECT_TRUE(MiniJsonExtensions::GetBool(reconnect.body, "Reconnect", false));

    // The request body decides the type of the answer: an empty text gives UpdateStateType, while
    // the object with Code 1 sent further down gives ReconnectType.
    const auto update = ann.client->Ask(NetMessage::GetRounderAllInfo, std::string());
    EXPECT_EQ(CodeOf(update), NetworkCode::SuccessCode);
    EXPECT_EQ(MiniJsonExtensions::GetInt(update.body, "Type"), NetDefine::UpdateStateType);
    EXPECT_EQ(StateOf(update).NowState, NetDefine::RounderWaitUser);
    // The clock has not moved since the server started, so the whole countdown is still left.
    EXPECT_EQ(StateOf(update).NowStateWaitTime, kWaitMs);

    const auto reconnectInfo = ann.client->Ask(NetMessage::GetRounderAllInfo, JsonObject{{"Code", 1}});
    EXPECT_EQ(MiniJsonExtensions::GetInt(reconnectInfo.body, "Type"), NetDefine::ReconnectType);

    const auto unknownLevel = ann.client->Ask(
        NetMessage::PlayerInOutRoom, JsonObject{{"Code", 1}, {"Reconnect", false}, {"GameLevel", 999}});
    EXPECT_NE(CodeOf(unknownLevel), NetworkCode::SuccessCode);

    // Code 2 leaves the room where code 1 enters it. Afterwards the player has no room to ask
    // about, so the round info is refused.
    const auto left = ann.client->Ask(NetMessage::PlayerInOutRoom,
                                      JsonObject{{"Code", 2}, {"Reconnect", false}, {"GameLevel", kLevel}});
    EXPECT_EQ(MiniJsonExtensions::GetInt(left.body, "Msg"), NetDefine::OutRoomCode);
    EXPECT_NE(CodeOf(ann.client->Ask(NetMessage::GetRounderAllInfo, std::string())),
              NetworkCode::SuccessCode);
}

TEST_F(Rooms, TwoPlayersPlayARoundFromStartToEnd) {
    Player ann = Seat("ann", 1);
    Player bob = Seat("bob", 1);
    // A count of 1 is the state with ann's card but not yet bob's; the start push further down
    // reports both cards.
    const auto counters =
        FieldJson::Read<RounderDataChangeMsg>(*MsgOf(ann.client->Take(NetMessage::RounderDataChange)));
    EXPECT_EQ(counters.CardCount, 1);

    RunCountdown();
    const auto start = ann.client->Take(NetMessage::StartGameMsg);
    EXPECT_EQ(CodeOf(start), NetworkCode::ServerNotifiCode);
    // Each default is the opposite of the expected value, so a push that lacks the member fails
    // the check instead of passing by accident.
    EXPECT_TRUE(MiniJsonExtensions::GetBool(start.body, "IsInGame", false));
    EXPECT_FALSE(MiniJsonExtensions::GetBool(start.body, "JoinByHalfWay", true));
    const RounderStateMsgCont round = StateOf(start);
    EXPECT_EQ(round.NowState, NetDefine::RounderGameing);
    EXPECT_EQ(round.RounderTimes, 1);
    EXPECT_EQ(round.CallSpeed, kCallSpeedMs);
    EXPECT_EQ(round.CardCount, 2);
    EXPECT_EQ(round.AllBingoCount, 2);
    ASSERT_GE(round.CallNumbers.size(), 29U);
    // A set drops duplicates, so equal sizes prove that no number is called twice in the round.
    EXPECT_EQ(std::set<std::int32_t>(round.CallNumbers.begin(), round.CallNumbers.end()).size(),
              round.CallNumbers.size());
    EXPECT_TRUE(std::all_of(round.CallNumbers.begin(), round.CallNumbers.end(),
                            [](int n) { return n >= 1 && n <= 75; }));
    // Both players must get the same numbers in the same order, since the plan fixes the calls of
    // the whole round.
    EXPECT_EQ(StateOf(bob.client->Take(NetMessage::StartGameMsg)).CallNumbers, round.CallNumbers);

    // The first call is due 5 ms after the start, so at 4 ms there must be none. The round trip
    // comes before Holds so that a push already sent has had time to arrive.
    Advance(kCallSpeedMs - 1);
    ann.client->RoundTrip();
    EXPECT_FALSE(ann.client->Holds(NetMessage::SeverCallNumber));
    // This brings the clock to 4 + 1 + 20 = 25 ms. Calls are due at 5, 10, 15, 20 and 25 ms, so a
    // single tick has to make up all five of them in order.
    Advance(1 + 4 * kCallSpeedMs);
    for (std::size_t call = 0; call < 5; ++call) {
        const auto called = ann.client->Take(NetMessage::SeverCallNumber);
        EXPECT_EQ(CodeOf(called), NetworkCode::ServerNotifiCode);
        EXPECT_EQ(MiniJsonExtensions::GetInt(called.body, "Msg"), round.CallNumbers[call]);
    }
    const auto info = ann.client->Ask(NetMessage::GetRounderAllInfo, std::string());
    EXPECT_EQ(StateOf(info).CalledNumbers.size(), 5U);
    // During a round this field holds the time since the last call. The fifth call was due at
    // exactly 25 ms and the clock still stands there, so it is 0.
    EXPECT_EQ(StateOf(info).NowStateWaitTime, 0);

    const auto first = Claim(ann, 0, 1);
    ASSERT_EQ(CodeOf(first), NetworkCode::SuccessCode);
    EXPECT_EQ(MiniJsonExtensions::GetInt(MsgOf(first), "PanelIndex"), 0);
    EXPECT_EQ(MiniJsonExtensions::GetInt(MsgOf(first), "Rank"), 1);
    // The claimant gets an answer with the success code, while the other player learns of the win
    // through a push with the notification code.
    const auto winnerPush = bob.client->Take(NetMessage::HavePlayerGetBingo);
    EXPECT_EQ(CodeOf(winnerPush), NetworkCode::ServerNotifiCode);
    const JsonArray* winners = MiniJsonExtensions::GetArrayList(winnerPush.body, "Msg");
    ASSERT_TRUE(winners != nullptr && winners->size() == 1);
    EXPECT_EQ(FieldJson::Read<UserBaseInfo>(winners->front()).gameId, ann.gameId);

    const auto second = Claim(bob, 0, 1);
    EXPECT_EQ(MiniJsonExtensions::GetInt(MsgOf(second), "Rank"), 2);

    // The clock has not moved since the fifth call, so it is the second claim that ends the round:
    // both of the two bingos are taken.
    for (Player* player : {&ann, &bob}) {
        const auto over = player->client->Take(NetMessage::NotifiGameOver);
        EXPECT_EQ(CodeOf(over), NetworkCode::ServerNotifiCode);
        const JsonArray* msgs = MiniJsonExtensions::GetArrayList(over.body, "Msgs");
        ASSERT_TRUE(msgs != nullptr && msgs->size() == 2);
        // The first entry lists the ranks won by the receiver, so it differs per player: ann gets
        // 1 and bob gets 2. The second entry holds the shared counters.
        EXPECT_EQ(Numbers((*msgs)[0]), std::vector<std::int64_t>{player == &ann ? 1 : 2});
        EXPECT_EQ(FieldJson::Read<RounderDataChangeMsg>((*msgs)[1]).NowBingoCount, 2);
    }
    const auto winnerList = ann.client->Ask(NetMessage::GetAllBingoPlayer, std::string());
    EXPECT_EQ(MiniJsonExtensions::GetArrayList(winnerList.body, "Msg")->size(), 2U);
    EXPECT_EQ(StateOf(ann.client->Ask(NetMessage::GetRounderAllInfo, std::string())).NowState,
              NetDefine::RounderOverWait);

    // The winners can still be asked for during the pause after the round; once its 500 ms are
    // over the room waits for players again.
    Advance(kOverWaitMs);
    EXPECT_EQ(server_->RoomState(kLevel)->NowState, NetDefine::RounderWaitUser);
}

TEST_F(Rooms, BadClaimsAreNeverAnsweredWithCodeOne) {
    Player ann = Seat("ann", 2);
    Player watcher = Seat("watcher", 0);
    EXPECT_NE(CodeOf(Claim(ann, 0, 1)), NetworkCode::SuccessCode); // no round yet
    RunCountdown();
    // Five numbers have been called by now, as before every accepted claim in these tests.
    Advance(5 * kCallSpeedMs);
    EXPECT_NE(CodeOf(Claim(ann, 0, 0)), NetworkCode::SuccessCode);     // a bad bingo
    // With two cards the valid panels are 0 and 1, so 2 is the first index out of range.
    EXPECT_NE(CodeOf(Claim(ann, 2, 1)), NetworkCode::SuccessCode);     // no such card
    EXPECT_NE(CodeOf(Claim(watcher, 0, 1)), NetworkCode::SuccessCode); // holds no cards
    // This success shows that the room does accept claims at this point, so the refusals above
    // come from the claims themselves. It also shows that the bad claim on card 0 does not block
    // card 1.
    EXPECT_EQ(CodeOf(Claim(ann, 1, 1)), NetworkCode::SuccessCode);
    EXPECT_NE(CodeOf(Claim(ann, 1, 1)), NetworkCode::SuccessCode); // the same card twice
}

TEST_F(Rooms, LatePlayerJoinsHalfWayOnlyWhileFewCallsAreMade) {
    Player ann = Seat("ann", 1);
    RunCountdown();
    // Three calls are made by 15 ms, which is early enough to join. Seven more make ten, which is
    // too late; the exact limit between the two is not fixed here.
    Advance(3 * kCallSpeedMs);

    Player bob = Seat("bob", 2);
    const auto join = bob.client->Take(NetMessage::StartGameMsg);
    EXPECT_TRUE(MiniJsonExtensions::GetBool(join.body, "JoinByHalfWay", false));
    EXPECT_TRUE(MiniJsonExtensions::GetBool(join.body, "IsInGame", false));
    EXPECT_EQ(StateOf(join).CalledNumbers.size(), 3U);

    Advance(7 * kCallSpeedMs);
    // Entering and selecting a card still succeed for cat, as Seat checks, but no start push
    // follows.
    Player cat = Seat("cat", 1);
    cat.client->RoundTrip();
    EXPECT_FALSE(cat.client->Holds(NetMessage::StartGameMsg));
    // Ann's one card and bob's two make 3; the card of cat is not counted in the running round.
    EXPECT_EQ(server_->RoomState(kLevel)->CardCount, 3);
}

TEST_F(Rooms, RoundEndsWhenThePlanAndTheGraceTimeAreOver) {
    Player ann = Seat("ann", 1);
    RunCountdown();
    const std::size_t planLength = StateOf(ann.client->Take(NetMessage::StartGameMsg)).CallNumbers.size();
    // The last call falls on the plan length times 5 ms, and the grace time adds 20 ms. A plan of
    // 29 numbers would end at 145 + 20 = 165 ms, so this stops at 164 ms, where the round must
    // still run.
    Advance(static_cast<std::int64_t>(planLength) * kCallSpeedMs + kGraceMs - 1);
    ann.client->RoundTrip();
    EXPECT_FALSE(ann.client->Holds(NetMessage::NotifiGameOver));
    Advance(1);
    const auto over = ann.client->Take(NetMessage::NotifiGameOver);
    // Nobody claimed a bingo, so the player's list of ranks is present but empty.
    EXPECT_TRUE(Numbers(MiniJsonExtensions::GetArrayList(over.body, "Msgs")->front()).empty());
}

TEST_F(Rooms, ReconnectRebindsTheSeatOfAPlayerInTheRound) {
    Player ann = Seat("ann", 1);
    RunCountdown();
    ann.client->Close();
    // The new connection is opened without waiting for the server to notice the closed one, so the
    // seat must be handed over even if the old connection is still known.
    auto again = Connect();
    const auto reconnected =
        again->Ask(NetMessage::ReConnectServer, JsonObject{{"UniqueId", "ann"}, {"GameId", ann.gameId}});
    EXPECT_EQ(CodeOf(reconnected), NetworkCode::SuccessCode);
    EXPECT_TRUE(MiniJsonExtensions::GetBool(reconnected.body, "Msg", false));
    // The new connection never logged in or entered a room, so this answer shows that the
    // reconnect alone restored both.
    EXPECT_EQ(StateOf(again->Ask(NetMessage::GetRounderAllInfo, JsonObject{{"Code", 1}})).NowState,
              NetDefine::RounderGameing);

    Player bob = Seat("bob", 0);
    bob.client->Close();
    // Ann's first connection and bob's are closed, so only the one that ann reconnected with
    // remains.
    AwaitConnectionCount(1);
    auto bobAgain = Connect();
    const auto notSeated =
        bobAgain->Ask(NetMessage::ReConnectServer, JsonObject{{"UniqueId", "bob"}, {"GameId", bob.gameId}});
    // Bob held no cards and so had no part in the round to return to. The default of true makes a
    // missing member fail.
    EXPECT_FALSE(MiniJsonExtensions::GetBool(notSeated.body, "Msg", true));
}

TEST_F(Rooms, ChangeRoomMovesAWaitingPlayerButNotAPlayingOne) {
    Player ann = Seat("ann", 1);
    Player bob = Seat("bob", 0);
    const auto changed = bob.client->Ask(NetMessage::PlayerChangeRoom, std::string());
    EXPECT_EQ(CodeOf(changed), NetworkCode::SuccessCode);
    // The answer already carries the state of the room the player is in after the change, so no
    // further request is needed.
    EXPECT_EQ(StateOf(changed).NowState, NetDefine::RounderWaitUser);
    RunCountdown();
    // Ann holds a card in the round that has just started, which is what makes the same request
    // fail for her.
    EXPECT_NE(CodeOf(ann.client->Ask(NetMessage::PlayerChangeRoom, std::string())), NetworkCode::SuccessCode);
    bob.client->RoundTrip();
    EXPECT_FALSE(bob.client->Holds(NetMessage::StartGameMsg));
}

TEST_F(Rooms, FixedPlanAndForcedStateAreUsed) {
    std::vector<std::int32_t> plan(29);
    // Fills the plan with 40 to 68, which are 29 distinct numbers within 1 to 75.
    std::iota(plan.begin(), plan.end(), 40);
    ASSERT_TRUE(server_->SetPlan(plan));
    // The refused plan with a duplicate must not replace the accepted one; the start push below
    // still carries the numbers from 40 on.
    EXPECT_FALSE(server_->SetPlan({3, 3}));
    Player ann = Seat("ann", 1);
    // Forcing the playing state starts a real round with its start push, without running the
    // countdown.
    ASSERT_TRUE(server_->ForceRoomState(kLevel, NetDefine::RounderGameing, 0));
    EXPECT_EQ(StateOf(ann.client->Take(NetMessage::StartGameMsg)).CallNumbers, plan);
    Advance(kCallSpeedMs - 2);
    EXPECT_EQ(server_->RoomState(kLevel)->NowStateWaitTime, kCallSpeedMs - 2); // since the start, no call yet
    // The clock goes from 3 ms to 9 ms. The first call was due at 5 ms, so 4 ms have passed since
    // then, although the tick came later.
    Advance(kCallSpeedMs + 1);
    EXPECT_EQ(server_->RoomState(kLevel)->NowStateWaitTime, kCallSpeedMs - 1); // since the first call
    // Outside a round the field holds the time that is left, here the 300 ms just given.
    ASSERT_TRUE(server_->ForceRoomState(kLevel, NetDefine::RounderRest, 300));
    EXPECT_EQ(server_->RoomState(kLevel)->NowStateWaitTime, 300);
    EXPECT_FALSE(server_->ForceRoomState(999, NetDefine::RounderRest, 300));
}

TEST_F(Rooms, OtherPlayersLearnAWinnerWithoutItsLoginId) {
    // Ann is registered by hand because LogIn uses the unique id as the name as well, which would
    // hide whether the id or the name was sent.
    Player ann{Connect(), ""};
    const auto registered = ann.client->Ask(
        NetMessage::Register,
        JsonObject{{"UniqueId", "ann-device"}, {"Name", "Ann"}, {"HeadPic", "03"}, {"UserType", 1}});
    ann.gameId =
        MiniJsonExtensions::GetString(MiniJsonExtensions::GetHashtable(registered.body, "Msg"), "GameId")
            .ValueOr("");
    ASSERT_EQ(CodeOf(ann.client->Ask(
                  NetMessage::Login,
                  JsonObject{{"UniqueId", "ann-device"}, {"GameId", ann.gameId}, {"Version", 0}})),
              NetworkCode::SuccessCode);
    ASSERT_EQ(CodeOf(ann.client->Ask(NetMessage::PlayerInOutRoom,
                                     JsonObject{{"Code", 1}, {"Reconnect", false}, {"GameLevel", kLevel}})),
              NetworkCode::SuccessCode);
    ASSERT_EQ(CodeOf(ann.client->Ask(NetMessage::PlayerSelectCard, JsonObject{{"Msg", 1}})),
              NetworkCode::SuccessCode);
    Player bob = Seat("bob", 1);
    RunCountdown();
    Advance(5 * kCallSpeedMs);
    ASSERT_EQ(CodeOf(Claim(ann, 0, 1)), NetworkCode::SuccessCode);

    const auto push = bob.client->Take(NetMessage::HavePlayerGetBingo);
    const auto list = bob.client->Ask(NetMessage::GetAllBingoPlayer, std::string());
    // The push at the time of the win and the list asked for later must both leave out the unique
    // id, while the game id, name and picture stay.
    for (const auto* message : {&push, &list}) {
        const JsonArray* winners = MiniJsonExtensions::GetArrayList(message->body, "Msg");
        ASSERT_TRUE(winners != nullptr && winners->size() == 1);
        const auto winner = FieldJson::Read<UserBaseInfo>(winners->front());
        EXPECT_EQ(winner.uniqueId, "");
        EXPECT_EQ(winner.gameId, ann.gameId);
        EXPECT_EQ(winner.name, "Ann");
        EXPECT_EQ(winner.headPicPath, "03");
    }
}

} // namespace

} // namespace bingo::server::test
