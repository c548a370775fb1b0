/*
 * Runs the client against the in-process server and checks what the session manager does around a
 * login: starting and ending the per-login services, recovering a lost connection, forced logouts,
 * the first-login reward and the round counters. A lost connection leads to a new one, then to a
 * check message, and the reply either restores the room or brings up the dialog. Tests cause the
 * loss or push, step time, and then read the sent messages, the session flags and the visible
 * dialogs. Those that loop over variants stop the client and wipe its data after each pass, so the
 * next one begins as a new device.
 */
#include "session/KXGameManager.h"

#include "data/common/ToolsItem.h"
#include "data/common/ToolsItemDetail.h"
#include "data/config/KXConst.h"
#include "data/net/HeartBetManager.h"
#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/core/Random.h"
#include "round/CallNumberManager.h"
#include "round/KXCommonFunction.h"
#include "session/SessionHooks.h"
#include "tests/session/LoginTestSupport.h"
#include "tests/support/TestClient.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr const char* kForceOfflineTip = "Canvas/UIRoot/TipManagerUI/ErrorTip";
constexpr const char* kForceOfflineTipText = "Canvas/UIRoot/TipManagerUI/ErrorTip/Content/TipText";
constexpr const char* kForceOfflineTipOk = "Canvas/UIRoot/TipManagerUI/ErrorTip/Content/Surre";
constexpr const char* kCloseConnectDialog =
    "Canvas/UIRoot/TipManagerUI/NetDisconnect/Content/CloseDisConnect";
constexpr const char* kQuitPrompt = "Canvas/UIRoot/QuitUI";

class SessionManagerTest : public LoginFixture {
protected:
    // Every per-login service records its steps in calls_.
    void RecordHooks() {
        // Has to be in place before the lobby opens, because the services have been started by
        // then. The recorders stand in for the real services, which therefore do not run in a test
        // that calls this. Each closure keeps its own name and appends it to the fixture's list.
        const auto record = [this](const char* name) { return [this, name] { calls_.emplace_back(name); }; };
        SessionHooks::tasks() = {record("tasks.OutInit"), record("tasks.RemoveEvent")};
        SessionHooks::friends() = {record("friends.OutInit"), record("friends.Destroy")};
        SessionHooks::playerMessages() = {record("messages.OutInit"), record("messages.Clearn")};
        SessionHooks::messageReceiver() = {record("receiver.OutInit"), record("receiver.Clearn")};
        SessionHooks::dailySpin().Init = record("spin.Init");
        SessionHooks::seasons() = {record("seasons.OutInit"), record("seasons.Destroy"),
                                   record("seasons.DoCheckOffLinePoint"),
                                   record("seasons.SendUpdateSeasonDeatil")};
    }

    // Drops the connection as a network loss would and steps until the session settles.
    void DropConnection() {
        // Closes from the client's side. The second that follows gives the reconnect, the check
        // and its reply time to finish, so callers can examine the settled state at once.
        NetworkManager::Close();
        Pump(1.0);
    }

    [[nodiscard]] std::size_t SentCount(int id) const { return SentTexts(id).size(); }

    // The server pushes the message to this client's account; steps once it has arrived.
    void Push(int id, const std::string& text) {
        // The account is addressed by the client's current game id, so the client must be logged
        // in. Arrival is waited for before frames are stepped, since stepping alone does not
        // guarantee that the message has come in from the connection.
        ASSERT_TRUE(game().PushToAccount(PlayerData::i()->gameId, id, text));
        ASSERT_TRUE(NetworkManager::WaitForQueuedMessage(std::chrono::seconds(5)));
        PumpFrames(2);
    }

    std::vector<std::string> calls_;
};

TEST_F(SessionManagerTest, OutInitRunsOncePerLoginInHookOrder) {
    Launch();
    RecordHooks();
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    Pump(kFrameSeconds);
    const std::vector<std::string> started{"tasks.OutInit",
                                           "friends.OutInit",
                                           "messages.OutInit",
                                           "receiver.OutInit",
                                           "spin.Init",
                                           "seasons.OutInit",
                                           "seasons.DoCheckOffLinePoint",
                                           "seasons.SendUpdateSeasonDeatil"};
    EXPECT_EQ(calls_, started);

    // A second call within the same login has to be ignored, or each service would be started
    // twice and register its handlers again.
    KXGameManager::instance().OutInit();
    EXPECT_EQ(calls_, started);

    calls_.clear();
    // A change of account ends the services and lifts that guard, so the call further down starts
    // them afresh. The teardown order is fixed here as well: tasks, friends, messages, receiver,
    // seasons.
    MessageManger::SendMessage(ProjectMessage::OnChangeAcount);
    PumpFrames(2);
    EXPECT_EQ(calls_, (std::vector<std::string>{"tasks.RemoveEvent", "friends.Destroy", "messages.Clearn",
                                                "receiver.Clearn", "seasons.Destroy"}));
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
    EXPECT_FALSE(AccountDataManager::isInit());

    calls_.clear();
    KXGameManager::instance().OutInit();
    // Offline now: no season details are asked for.
    EXPECT_EQ(calls_, (std::vector<std::string>{"tasks.OutInit", "friends.OutInit", "messages.OutInit",
                                                "receiver.OutInit", "spin.Init", "seasons.OutInit",
                                                "seasons.DoCheckOffLinePoint"}));
}

TEST_F(SessionManagerTest, ADropWhileOnlineReconnectsOnceAndChecksTheSession) {
    FirstStart();
    DropConnection();
    ASSERT_EQ(SentCount(NetMessage::ReConnectServer), 1U);
    // The check has to carry both ids, because the server uses them to find the account behind the
    // new connection.
    const auto body = Sent(NetMessage::ReConnectServer);
    EXPECT_EQ(MiniJsonExtensions::GetString(body, "UniqueId").ValueOr(""), PlayerData::i()->uniqueId);
    EXPECT_EQ(MiniJsonExtensions::GetString(body, "GameId").ValueOr(""), PlayerData::i()->gameId);
    EXPECT_FALSE(KXGameManager::instance().nowIsWaitReconnect());
    EXPECT_FALSE(ui_.IsActive(kSpinner));
    EXPECT_TRUE(KXSwapValue::isPlayOnline);
}

TEST_F(SessionManagerTest, SilencedHeartbeatsEndTheConnectionWhichIsMadeAgainOnce) {
    FirstStart();
    // A second loss reported while the first is handled, as a closing link may report twice.
    int losses = 0;
    MessageManger::instance().AddEvent(ProjectMessage::OnNetConnectStateChange,
                                       MessageManger::Handler([&losses](int, const std::any& connected) {
                                           // The count rises only for losses, as the connected
                                           // test comes first. Sending only while it is 1 stops
                                           // the handler from answering its own message without
                                           // end.
                                           if (!std::any_cast<bool>(connected) && ++losses == 1) {
                                               MessageManger::SendMessage(
                                                   ProjectMessage::OnNetConnectStateChange, false);
                                           }
                                       }));
    const int connects = ConnectCount();
    AnswerHeartbeats(false);
    // No reply for longer than the limit is seen at the next heartbeat.
    const auto limit = HeartBetManager::serverInteval + 2 * HeartBetManager::heartBetInterval;
    // Stops one second short of the permitted silence to show that the link is not given up early.
    Pump(static_cast<double>(HeartBetManager::serverInteval.count()) - 1.0);
    EXPECT_EQ(losses, 0) << "still within the limit";
    ASSERT_TRUE(PumpUntil([&losses] { return losses > 0; }, static_cast<double>(limit.count())));
    // Replies must be on again before time goes on; otherwise the new connection would fall to the
    // same silence and the count of connects would be wrong.
    AnswerHeartbeats(true);
    Pump(1.0);
    // Two losses were reported, yet just one connection may be made: the second report has to be
    // recognised as belonging to a reconnect already under way.
    EXPECT_EQ(ConnectCount(), connects + 1);
    EXPECT_EQ(SentCount(NetMessage::ReConnectServer), 1U);
    EXPECT_TRUE(NetworkManager::connected());
    EXPECT_FALSE(KXGameManager::instance().nowIsWaitReconnect());
    EXPECT_FALSE(ui_.IsActive(kSpinner));
}

TEST_F(SessionManagerTest, AFailedReconnectOffersRetryAndBothWaysOutStopTheRoundForTheLobby) {
    for (const char* wayOut : {kPlayOffline, kCloseConnectDialog}) {
        SCOPED_TRACE(wayOut);
        FirstStart();
        // Left open on purpose: the way out has to clear it away too, or it would still cover the
        // lobby.
        UIManager::instance().OpenUI(UITypeDefine::QuitUI);
        PumpFrames(1);
        ASSERT_TRUE(ui_.Find(kQuitPrompt));
        // An online round's caller: its plan is the server's to call, never called locally.
        auto& caller = CallNumberManager::instance();
        caller.ResetCallNumber({5, 17, 33, 48, 61, 72}, {});
        caller.SetIsStop(false, 0.0f);
        int calls = 0;
        const auto counter = MessageManger::Handler([&calls](int, const std::any&) { ++calls; });
        MessageManger::instance().AddEvent(ProjectMessage::OnCallNumber, counter);
        // Set by hand so that the manager takes the client to be in a round without one being
        // played through.
        KXSwapValue::isGameIn = true;
        const int connects = ConnectCount();
        // With the server gone every attempt to connect fails, so the dialog appears only after
        // the manager has given up. The check message needs a connection, which is why none has
        // been sent by then.
        game().Stop();
        ASSERT_TRUE(PumpUntil([this] { return ui_.IsActive(kConnectDialog); }, 60.0));
        EXPECT_EQ(SentCount(NetMessage::ReConnectServer), 0U);

        ASSERT_TRUE(ui_.Click(kRetry));
        // Checked without stepping a frame: the spinner has to appear in the tap itself.
        EXPECT_TRUE(ui_.IsActive(kSpinner));
        EXPECT_EQ(ui_.Text(kSpinnerText), KXGameManager::kReconnectWaitText);
        ASSERT_TRUE(PumpUntil([this] { return ui_.IsActive(kConnectDialog); }, 60.0));
        // More than one attempt beyond the starting count: at least one before the first dialog
        // and one from the retry.
        EXPECT_GT(ConnectCount(), connects + 1);

        ASSERT_TRUE(ui_.Click(wayOut));
        // Two call intervals give a caller that is still running time to call a number from the
        // round's plan.
        Pump(2.0 * CallNumberManager::CallNumberInterval());
        EXPECT_EQ(calls, 0) << "offline, the round's plan is not called on locally";
        EXPECT_TRUE(caller.isStop());
        EXPECT_FALSE(KXSwapValue::isPlayOnline);
        EXPECT_FALSE(KXSwapValue::isGameIn);
        EXPECT_FALSE(ui_.IsActive(kConnectDialog));
        EXPECT_FALSE(ui_.IsActive(kSpinner));
        EXPECT_FALSE(ui_.Find(kQuitPrompt));
        EXPECT_TRUE(LobbyOpen());
        // The handler refers to a counter that lives for one pass only, so it must be removed
        // before the pass ends.
        MessageManger::instance().RemoveEvent(ProjectMessage::OnCallNumber, counter);
        StopClient();
        WipeDataRoot();
        // This pass stopped the server, and the next one cannot log in without it.
        RestartServer();
    }
}

TEST_F(SessionManagerTest, ALoginOfTheAccountFromAnotherDeviceLogsThisOneOut) {
    for (const int otherLogin : {NetMessage::Login, NetMessage::ReConnectServer}) {
        SCOPED_TRACE(otherLogin);
        FirstStart();
        const std::string gameId = PlayerData::i()->gameId;
        const std::string uniqueId = PlayerData::i()->uniqueId;
        server::test::TestClient other(game().Port());
        // The second device either logs in with a copy of this device's latest login, found at the
        // count minus one, or presents the ids in a reconnect check. Both have to push this device
        // out.
        other.Send(otherLogin, otherLogin == NetMessage::ReConnectServer
                                   ? JsonObject{{"UniqueId", uniqueId}, {"GameId", gameId}}
                                   : *Sent(NetMessage::Login, SentCount(NetMessage::Login) - 1));
        ASSERT_TRUE(NetworkManager::WaitForQueuedMessage(kReplyLimit));
        ASSERT_TRUE(PumpUntil([this] { return ui_.IsActive(kForceOfflineTip); }, 2.0));
        EXPECT_EQ(ui_.Text(kForceOfflineTipText), KXGameManager::kForceOfflineTip);
        ASSERT_TRUE(ui_.Click(kForceOfflineTipOk));
        Pump(0.75);
        ASSERT_TRUE(ui_.Find(kLoginScreen));
        EXPECT_FALSE(GameResUpdateUICtrl::instance->isAutoLogin);
        EXPECT_FALSE(AccountDataManager::isInit()) << "closed before the guest login";
        // The other device leaves before the guest login, so that the account is not held by two
        // clients again. Nothing is tapped from here on; the login comes by itself and must find
        // the same account.
        other.Close();
        ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
        EXPECT_EQ(PlayerData::i()->gameId, gameId);
        StopClient();
        WipeDataRoot();
    }
}

// Here the server closes the link, as soon as the client has an account record and while the lobby
// is still to come. The loss must not be forgotten: when the lobby opens, the connection is made
// again and checked once.
TEST_F(SessionManagerTest, ADropBeforeTheLobbyIsReconnectedByItsFirstOpening) {
    Launch();
    ASSERT_TRUE(PumpUntil([] { return Record().has_value(); }, 2.0));
    ASSERT_TRUE(game().CloseAccountConnection(MiniJsonExtensions::GetString(Record(), "gameId").ValueOr("")));
    ASSERT_TRUE(NetworkManager::WaitForQueuedMessage(kReplyLimit));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    Pump(1.0);
    EXPECT_TRUE(NetworkManager::connected());
    EXPECT_EQ(SentCount(NetMessage::ReConnectServer), 1U);
}

TEST_F(SessionManagerTest, ADropWhileOfflineIsIgnored) {
    FirstStart();
    // Only the flag is changed, so the link is still up when it is dropped. This leaves the mode
    // as the one reason for not reconnecting.
    KXSwapValue::isPlayOnline = false;
    DropConnection();
    EXPECT_EQ(SentCount(NetMessage::ReConnectServer), 0U);
    EXPECT_FALSE(KXGameManager::instance().nowIsWaitReconnect());
    EXPECT_FALSE(NetworkManager::connected());
}

TEST_F(SessionManagerTest, ARefusedReconnectCheckShowsTheDialogWhoseOfflineLeavesForTheLobby) {
    FirstStart();
    // An id unknown to the server makes the check fail although the connection itself succeeds.
    // This is the other road to the dialog, beside a server that cannot be reached.
    PlayerData::i()->gameId = "no-such-game";
    DropConnection();
    ASSERT_EQ(SentCount(NetMessage::ReConnectServer), 1U);
    ASSERT_TRUE(ui_.IsActive(kConnectDialog));
    EXPECT_EQ(ui_.Text(kConnectDialogText), std::string(KXConst::netDisconnectInfo));

    KXSwapValue::isGameIn = true;
    int callerStops = 0;
    // Added after the drop, so it counts only what the way out posts. A single post is expected
    // even though leaving also changes the mode and the screen.
    MessageManger::instance().AddEvent(ProjectMessage::QuitGameInToDating,
                                       MessageManger::Handler([&](int, const std::any&) { ++callerStops; }));
    ASSERT_TRUE(ui_.Click(kPlayOffline));
    Pump(1.0);
    EXPECT_EQ(callerStops, 1);
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
    EXPECT_FALSE(KXSwapValue::isGameIn);
    EXPECT_TRUE(LobbyOpen());
}

TEST_F(SessionManagerTest, RetryAfterARefusedCheckReconnectsWithTheSpinner) {
    FirstStart();
    // The id stays wrong for the whole test, so the second check goes out with it too; what counts
    // is that the retry leads to another check at all.
    PlayerData::i()->gameId = "no-such-game";
    DropConnection();
    ASSERT_TRUE(ui_.IsActive(kConnectDialog));

    ASSERT_TRUE(ui_.Click(kRetry));
    PumpFrames(1);
    EXPECT_EQ(ui_.Text(kSpinnerText), KXGameManager::kReconnectWaitText);
    Pump(1.0);
    // The server's connection was dropped and made again, so the check ran again.
    EXPECT_EQ(SentCount(NetMessage::ReConnectServer), 2U);
}

// The server and the device each have their own idea of whether the player is in a room. A case
// names both and the requests needed to bring them together.
struct ReconnectCase {
    const char* name;
    bool seatedOnServer;
    bool inRoomOnDevice;
    std::vector<int> sentAfterCheck; // the ids of the room requests that follow the check, in order
};

class ReconnectReplyTest : public SessionManagerTest, public ::testing::WithParamInterface<ReconnectCase> {};

TEST_P(ReconnectReplyTest, TheCheckReplyRestoresTheRoom) {
    const ReconnectCase& test = GetParam();
    FirstStart();
    Pump(kFrameSeconds);
    // The session manager alone answers the check: the lobby, which seats a player itself, is closed.
    UIManager::instance().Close(UITypeDefine::DatingUI);
    if (test.seatedOnServer) {
        // The server keeps the seat of a dropped player only while the player's round is under way.
        KXCommonFunction::SendInOutRoomMessage(1, false);
        NetworkManager::instance().SendStringMessage(NetMessage::PlayerSelectCard, R"({"Msg":6})");
        Pump(kFrameSeconds);
        // Puts the played level's room straight into the running state, so the test need not wait
        // for a countdown. It comes after the card is chosen, since the seat is kept only for a
        // player taking part.
        ASSERT_TRUE(game().ForceRoomState(KXSwapValue::nowRounderPlayLevel, NetDefine::RounderGameing, 0));
    }
    KXSwapValue::isGameIn = test.inRoomOnDevice;
    // Taken after the seat was prepared, so the message that entered the room is not mistaken for
    // one that follows the check.
    const std::size_t rooms = SentCount(NetMessage::PlayerInOutRoom);
    DropConnection();
    Pump(1.0);
    ASSERT_EQ(SentCount(NetMessage::ReConnectServer), 1U);

    std::vector<int> sent;
    for (std::size_t i = rooms; i < SentCount(NetMessage::PlayerInOutRoom); ++i) {
        sent.push_back(NetMessage::PlayerInOutRoom);
    }
    // Requests are gathered id by id, not by time, so the expected lists must use this order: room
    // messages, winners, round state. The last two are counted from zero because the setup sends
    // neither.
    for (int id : {NetMessage::GetAllBingoPlayer, NetMessage::GetRounderAllInfo}) {
        for (std::size_t i = 0; i < SentCount(id); ++i) {
            sent.push_back(id);
        }
    }
    EXPECT_EQ(sent, test.sentAfterCheck);
    // A room message is needed only when the two sides disagree. A device in a room without a seat
    // enters again with code 1 and the reconnect mark; a seat without a device in the room is
    // given up with code 2 and no mark. When they agree, none is sent.
    if (test.seatedOnServer != test.inRoomOnDevice) {
        const auto room = Sent(NetMessage::PlayerInOutRoom, rooms);
        ASSERT_TRUE(room);
        EXPECT_EQ(MiniJsonExtensions::GetInt(room, "Code"), test.inRoomOnDevice ? 1 : 2);
        EXPECT_EQ(MiniJsonExtensions::GetBool(room, "Reconnect", false), test.inRoomOnDevice);
    }
    if (SentCount(NetMessage::GetRounderAllInfo) > 0) {
        EXPECT_EQ(MiniJsonExtensions::GetInt(Sent(NetMessage::GetRounderAllInfo), "Code"), 1);
    }
}

// The four cases are all combinations of the two flags. Their names become part of the test names,
// so they have to be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReconnectReplyTest,
    ::testing::Values(ReconnectCase{"SeatedAndInRoom",
                                    true,
                                    true,
                                    {NetMessage::GetAllBingoPlayer, NetMessage::GetRounderAllInfo}},
                      ReconnectCase{"SeatedInTheLobby", true, false, {NetMessage::PlayerInOutRoom}},
                      ReconnectCase{"NotSeatedButInRoom",
                                    false,
                                    true,
                                    {NetMessage::PlayerInOutRoom, NetMessage::GetAllBingoPlayer,
                                     NetMessage::GetRounderAllInfo}},
                      ReconnectCase{"NotSeatedInTheLobby", false, false, {}}),
    [](const ::testing::TestParamInfo<ReconnectCase>& param) { return std::string(param.param.name); });

TEST_F(SessionManagerTest, APushedForcedLogoutLandsOnTheLoginScreenWithoutAutomaticLogin) {
    for (const bool otherTipUp : {false, true}) {
        SCOPED_TRACE(otherTipUp);
        FirstStart();
        const std::string gameId = PlayerData::i()->gameId;
        // With another error tip already up, the logout cannot ask for confirmation through its
        // own. It then has to go to the login screen directly, which is why this pass taps
        // nothing.
        if (otherTipUp) {
            ASSERT_TRUE(TipUIManagerCtrl::instance().ShowErrorTip("another"));
        }
        Push(NetMessage::ForceOfflinePlayer, "{\"Code\":7}");
        if (!otherTipUp) {
            EXPECT_EQ(ui_.Text(kForceOfflineTipText), KXGameManager::kForceOfflineTip);
            // The server closes the connection it no longer serves: nothing takes the account back.
            DropConnection();
            EXPECT_EQ(SentCount(NetMessage::ReConnectServer), 0U);
            ASSERT_TRUE(ui_.Click(kForceOfflineTipOk));
            Pump(0.75);
        }
        ASSERT_TRUE(ui_.Find(kLoginScreen));
        EXPECT_FALSE(ui_.Find(kLobby));
        EXPECT_FALSE(GameResUpdateUICtrl::instance->isAutoLogin);
        EXPECT_FALSE(KXSwapValue::isPlayOnline);
        EXPECT_FALSE(AccountDataManager::isInit()) << "closed before the guest login";
        // The guest login 0.5 s later logs the stored account in again.
        ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
        EXPECT_EQ(PlayerData::i()->gameId, gameId);
        StopClient();
        WipeDataRoot();
    }
}

TEST_F(SessionManagerTest, FirstLoginRewardIsCreditedOnceOnTheServersConfirmation) {
    FirstStart();
    // The flag changes with the server's answer, not with the request, so it is polled. From then
    // on the credited coins can be read.
    ASSERT_TRUE(PumpUntil([] { return KXOther::i()->isGetFirstReward; }, 2.0));
    ASSERT_EQ(SentCount(NetMessage::GetFirstLoginReward), 1U);
    const auto sent = MiniJsonExtensions::NewDecodeJosn<ToolsItemDetail>(
        MiniJsonExtensions::GetString(Sent(NetMessage::GetFirstLoginReward), "Msg").ValueOr(""));
    ASSERT_TRUE(sent);
    EXPECT_TRUE(game().FindAccount(DeviceId())->firstRewardGiven);
    const auto coins = PlayerData::i()->coinCount;
    // The reward is drawn at random and may be power-ups instead, so the exact sum is checked only
    // for coins: the default balance plus the count that was sent.
    if (sent->type == ItemType::Coin) {
        EXPECT_EQ(coins, PlayerData::kDefaultCoinCount + sent->count);
    }
    // The wallet upload that follows leaves the server's copy with the same coins.
    Pump(1.0);
    const auto stored = MiniJsonExtensions::DecodeJson(game().FindAccount(DeviceId())->playerData);
    EXPECT_EQ(MiniJsonExtensions::GetLong(stored, "coinCount"), coins);

    // Asked again with the flag cleared by hand: the server answers 6 and nothing more is credited.
    KXOther::i()->isGetFirstReward = false;
    // Ends the login before the client restarts, so that the account's services and data are
    // closed in the regular way and the next start logs in from the stored data.
    MessageManger::SendMessage(ProjectMessage::OnChangeAcount);
    PumpFrames(2);
    RestartClient();
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    Pump(0.5);
    EXPECT_EQ(PlayerData::i()->coinCount, coins);
    // The flag is set again although nothing was credited, because the server's refusal also
    // settles the matter and the client need not ask at every login.
    EXPECT_TRUE(KXOther::i()->isGetFirstReward);
}

TEST_F(SessionManagerTest, OfflineTheFirstLoginRewardIsNotAskedAndStaysUnclaimed) {
    Launch();
    Pump(kFrameSeconds);
    // The switch is made on the login screen, before a login has taken place, so the client has no
    // server to confirm a reward. The flag stays false, which leaves the reward open for a later
    // online login.
    ASSERT_TRUE(ui_.Click(kOfflineToggle));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    Pump(0.5);
    EXPECT_EQ(SentCount(NetMessage::GetFirstLoginReward), 0U);
    EXPECT_FALSE(KXOther::i()->isGetFirstReward);
}

TEST_F(SessionManagerTest, ADrawnPowerRewardNamesTwoDifferentPowerUps) {
    std::vector<ItemType> powers(KXConst::basicPower.begin(), KXConst::basicPower.end());
    powers.insert(powers.end(), KXConst::superPower.begin(), KXConst::superPower.end());
    int powerDraws = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // Taken before the launch, so it is the index of this pass's own request even when
        // requests from earlier passes are still in the record.
        const std::size_t asked = SentCount(NetMessage::GetFirstLoginReward);
        Launch();
        // Seeded right after the launch and before the reward is drawn, which ties the draw to the
        // seed and makes a failure repeatable by its trace.
        plat::Random::Seed(seed);
        ASSERT_TRUE(PumpUntil([this, asked] { return SentCount(NetMessage::GetFirstLoginReward) > asked; },
                              kLobbyLimitSeconds));
        const auto reward = MiniJsonExtensions::NewDecodeJosn<ToolsItemDetail>(
            MiniJsonExtensions::GetString(Sent(NetMessage::GetFirstLoginReward, asked), "Msg").ValueOr(""));
        ASSERT_TRUE(reward);
        if (reward->type == ItemType::Power) {
            ++powerDraws;
            // The reward is JSON within JSON: the message text decodes to the reward, and its
            // detail is again a text that holds the list of stacks.
            const auto stacks = MiniJsonExtensions::NewDecodeJosn<std::vector<ToolsItem>>(reward->detail);
            ASSERT_TRUE(stacks);
            ASSERT_EQ(stacks->size(), 2U);
            EXPECT_NE((*stacks)[0].type, (*stacks)[1].type);
            for (const ToolsItem& stack : *stacks) {
                EXPECT_EQ(stack.count, 1);
                EXPECT_NE(
                    std::find(powers.begin(), powers.end(), KXCommonFunction::ToolsKeyToType(stack.type)),
                    powers.end());
            }
        } else {
            EXPECT_EQ(reward->type, ItemType::Coin);
        }
        StopClient();
        WipeDataRoot();
    }
    // The checks on power-ups run only when one is drawn. Without this line the test would also
    // pass if the eight seeds gave nothing but coins.
    EXPECT_GT(powerDraws, 0);
}

TEST_F(SessionManagerTest, ARoundCounterPushChangesNothingOfflineAndPosts120Online) {
    FirstStart();
    int posted = 0;
    MessageManger::instance().AddEvent(ProjectMessage::OnRounderDataChange,
                                       MessageManger::Handler([&](int, const std::any&) { ++posted; }));
    const std::string push =
        R"({"Code":7,"Msg":{"UserCount":3,"CardCount":9,"AllBingoCount":4,"NowBingoCount":1}})";
    // The connection stays up, so the push does arrive; only the flag decides that it is dropped.
    // Sending the same text again with the flag set shows that the text was not the reason.
    KXSwapValue::isPlayOnline = false;
    Push(NetMessage::RounderDataChange, push);
    EXPECT_EQ(posted, 0);
    KXSwapValue::isPlayOnline = true;
    Push(NetMessage::RounderDataChange, push);
    EXPECT_EQ(posted, 1);
    // The push's UserCount of 3 ends up in CardUserCount, so the two names differ between the
    // message and the stored data.
    EXPECT_EQ(KXSwapValue::nowRounderData.CardUserCount, 3);
}

} // namespace
} // namespace bingo::test
