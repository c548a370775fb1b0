/*
 * Exercises the waiting room through scripted room states, start pushes, bus messages and taps,
 * checking its text, its countdown, the screens it opens and what it sends. A test first reaches
 * the lobby online or offline, then opens the room, since the mode decides whether the server or
 * the local countdown starts a round. Pushes are handled in frames of no length, so their direct
 * effects can be checked at once without using up countdown time. Bus messages and mode switches
 * need one more frame. What the room hands to a round is read from the shared swap values and the
 * number caller.
 */
#include "GameReadingFixture.h"
#include "data/net/NetDefine.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/player/SyncCode.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "round/CallNumberManager.h"
#include "session/SessionHooks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using State = GameReadingUICtrl::NowWaitingSate;

// Length of the local countdown. Pumping this plus one frame carries the screen just past its end.
constexpr double kOfflineCountdownSeconds = 5.0;

class GameReadingUICtrlTest : public GameReadingFixture {
protected:
    // Builds a room state whose derived values are easy to follow: 5 bingos in all less 2 already
    // won leaves 3, the number the screen shows. The called numbers are the first two of the five
    // planned ones, so a test can tell whether a start kept or dropped them. The wait is in
    // milliseconds.
    [[nodiscard]] static RounderStateMsgCont Round(int state, int waitMs) {
        RounderStateMsgCont round;
        round.RounderTimes = 4;
        round.CallNumbers = {5, 17, 33, 48, 62};
        round.CalledNumbers = {5, 17};
        round.CallSpeed = 50;
        round.NowState = state;
        round.NowStateWaitTime = waitMs;
        round.CardUserCount = 3;
        round.CardCount = 7;
        round.AllBingoCount = 5;
        round.NowBingoCount = 2;
        return round;
    }

    // Keeps the sending order, so the list's size before an action is also the index of the first
    // upload that follows it.
    [[nodiscard]] std::vector<std::int32_t> SentSyncTypes() const {
        std::vector<std::int32_t> types;
        for (const std::string& text : SentTexts(NetMessage::PlayerDataRealTimeSync)) {
            types.push_back(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(text), "SyncType"));
        }
        return types;
    }

    // Both halves matter: the round screen must be there and the waiting room gone, so a moment
    // with both open does not count as entered.
    [[nodiscard]] bool RoundScreenOpen() const { return ui_.Find(kRoundScreen) && !ui_.Find(kReading); }
};

TEST_F(GameReadingUICtrlTest, OpensWithEveryBoundChild) {
    ReachLobby(false);
    OpenReading();
    // The paths must match the node names letter for letter, odd spellings included, because
    // children are looked up by path.
    for (const char* bound :
         {"Content", "Content/BigBackground", "Content/Left/OnlineModeRect",
          "Content/Left/OnlineModeRect/OnlineModeShowObjes",
          "Content/Left/OnlineModeRect/OnlineModeShowObjes/BingoCount",
          "Content/Left/OnlineModeRect/OnlineModeShowObjes/PoepleCount",
          "Content/Left/OnlineModeRect/OnlineModeShowObjes/CardCount",
          "Content/Left/OnlineModeRect/OfflineModeToggle",
          "Content/Left/OnlineModeRect/OfflineModeToggle/Box/IsOn", "Content/Left/BingoAnimation",
          "Content/Left/BingoAnimationOnlinePos", "Content/Left/BingoAnimationOffOnlinePos",
          "Content/Top/Home", "Content/Top/Set", "Content/Top/Help", "Content/Top/Table",
          "Content/ReadingCenterPart", "TopBarPos"}) {
        EXPECT_TRUE(ui_.Find(At(bound))) << bound;
    }
    // These paths are relative to the centre part, unlike the list above, which starts at the
    // screen's root.
    for (const char* bound : {"Top",
                              "Top/ChangeHosuse",
                              "Top/TopbarBallPart",
                              "Top/AlreadyBallCount/TooManyTip",
                              "Top/AlreadyBallCount/AlreadyBallCount",
                              "Center",
                              "Center/RounderStartWaitTimePart",
                              "Center/RounderStartWaitTimePart/RounderSatartWaitTime",
                              "Center/TipSelectCardText/TipSelectCardText",
                              "Center/CenterObjs/SelectCardCountList",
                              "Center/CenterObjs/AutoDaub",
                              "Center/CenterObjs/NumberHit",
                              "Center/CenterObjs/NumberHit/NumberHitToolsCount",
                              "Center/CenterObjs/Bet/BetAddType",
                              "Center/CenterObjs/Bet/BetAdd",
                              "Center/CenterObjs/Bet/BetReduce",
                              "Center/CenterObjs/Bet/BetCount",
                              "Center/CenterObjs/Bet/BetTimeIcon",
                              "Center/CenterObjs/Bet/BetTimeIcon/GemPayOut/BetGemPayOutCount",
                              "Center/CenterObjs/Bet/BetTimeIcon/BoxPayOut/BetBoxPayOutCount",
                              "Bottom/MiniGames/MiniGameButtons"}) {
        EXPECT_TRUE(ui_.Find(Center(bound))) << bound;
    }
    EXPECT_TRUE(KXSwapValue::isGameIn);
    EXPECT_TRUE(ui_.Get<plat::ui::Image>(At("Content/BigBackground"))->sprite()) << "the room's background";
    EXPECT_FALSE(ui_.IsActive(At("Content/Left/OnlineModeRect/OfflineModeToggle/Box/IsOn")))
        << "laid out by a mode change only";
    EXPECT_FALSE(CenterPart()->changeHosuse()->interactable());
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// ---- The room's states, online

TEST_F(GameReadingUICtrlTest, WaitingForPlayersCountsDownWholeSecondsAndThenWaitsForTheStart) {
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderWaitUser, 12345));
    EXPECT_EQ(WaitText(), WaitingText(0, 12)) << "12,345 ms count from 12 whole seconds";
    EXPECT_EQ(Screen()->nowWaitingState(), State::WaitGameStart);
    EXPECT_TRUE(WaitPartShown());
    EXPECT_EQ(ui_.Text(At("Content/Left/OnlineModeRect/OnlineModeShowObjes/BingoCount")), "3");
    EXPECT_EQ(ui_.Text(At("Content/Left/OnlineModeRect/OnlineModeShowObjes/PoepleCount")), "3");
    EXPECT_EQ(ui_.Text(At("Content/Left/OnlineModeRect/OnlineModeShowObjes/CardCount")), "7");

    // Half a second off 12 leaves roughly 11.4. The tolerance absorbs about one frame, since
    // opening the room has already run one.
    Pump(0.5);
    ASSERT_NEAR(Screen()->nowWaitTimeSecond(), 11.4, 0.13);
    EXPECT_EQ(WaitText(), WaitingText(0, 12)) << "rounded up";
    // About 5.4 seconds remain, which round up to 6.
    Pump(6.0);
    EXPECT_EQ(WaitText(), WaitingText(0, 6));

    // In total 14.5 seconds have now passed, more than the 12 available. The text is written
    // before each step, so the last value drawn is the final fraction of a second rounded up to 1,
    // not 0.
    Pump(8.0);
    EXPECT_FALSE(Screen()->isUpdateRounderStartTime());
    EXPECT_EQ(WaitText(), WaitingText(0, 1)) << "the last value stays until message 25";
    EXPECT_FALSE(ui_.Find(kRoundScreen)) << "online only the server starts a round";
}

TEST_F(GameReadingUICtrlTest, EachRoomStateSetsTheWaitPartTheTextAndTheCountdown) {
    struct Case {
        const char* name;
        int nowState;
        State state;
        bool waitShown;
        bool counting;
        std::string text;
    };
    // Each state gets the same 3000 ms but uses it differently. Clearing counts down from 3 with
    // the wait part hidden. Running ignores the time and shows the bingos left, 5 - 2 = 3. Resting
    // ignores it too and shows 0.
    const std::vector<Case> cases{
        {"clearing", NetDefine::RounderOverWait, State::WaitServerClearnData, false, true, WaitingText(2, 3)},
        {"running", NetDefine::RounderGameing, State::WaitRounderOver, true, false, WaitingText(1, 3)},
        {"resting", NetDefine::RounderRest, State::WaitGameStart, true, false, WaitingText(0, 0)},
    };
    // One screen goes through all the cases in turn, so each state must also undo what the one
    // before it set, such as the hidden wait part or a running countdown.
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderRest, 0));
    for (const Case& room : cases) {
        SCOPED_TRACE(room.name);
        PushRoomState(Round(room.nowState, 3000));
        EXPECT_EQ(Screen()->nowWaitingState(), room.state);
        EXPECT_EQ(WaitPartShown(), room.waitShown);
        EXPECT_EQ(Screen()->isUpdateRounderStartTime(), room.counting);
        EXPECT_EQ(WaitText(), room.text);
        // Clearing is the one case that counts, hence the fixed pattern 2 below. After 1.25 of 3
        // seconds about 1.75 remain, shown as 2, and the further 3 seconds run the countdown out
        // before the next state is pushed.
        if (room.counting) {
            Pump(1.25); // the text shows the time left before each frame's step
            EXPECT_EQ(WaitText(), WaitingText(2, 2));
            Pump(3.0);
        }
    }
}

TEST_F(GameReadingUICtrlTest, ARunningRoundCountsTheBingosLeftFallingWithEachCounterChange) {
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderGameing, 0));
    ASSERT_EQ(WaitText(), WaitingText(1, 3));
    // The total stays at 5 while the won count rises from 2 to 3 and then 4, so the text falls
    // from 3 to 2 and then 1. The panel's counter must follow the same figure.
    for (const int won : {3, 4}) {
        Push(NetMessage::RounderDataChange, JsonObject{{"Code", 7},
                                                       {"Msg", JsonObject{{"UserCount", 3},
                                                                          {"CardCount", 7},
                                                                          {"AllBingoCount", 5},
                                                                          {"NowBingoCount", won}}}});
        PumpFrames(1); // bus 120 reaches the screen
        EXPECT_EQ(WaitText(), WaitingText(1, 5 - won));
        EXPECT_EQ(ui_.Text(At("Content/Left/OnlineModeRect/OnlineModeShowObjes/BingoCount")),
                  std::to_string(5 - won));
    }
}

TEST_F(GameReadingUICtrlTest, ACallReachesTheStripAndTheConnectionPausesAndResumesTheCaller) {
    // The hook stands in for the ball strip and collects the numbers the screen passes on. It is
    // set before the room opens, so no call can be missed.
    std::vector<int> shown;
    SessionHooks::ballStrip().ShowCallNumber = [&shown](int number) { shown.push_back(number); };
    ReachLobby(false);
    OpenReading();
    // The caller is given its numbers directly. The message carries just the number 17, so the
    // label's 2 has to come from the caller's lists and not from the message.
    CallNumberManager::instance().ResetCallNumber({5, 17}, {5, 17});
    MessageManger::SendMessage(ProjectMessage::OnCallNumber, 17);
    PumpFrames(1);
    EXPECT_EQ(shown, std::vector<int>{17});
    EXPECT_EQ(ui_.Text(Center("Top/AlreadyBallCount/AlreadyBallCount")), "2");
    EXPECT_FALSE(CenterPart()->changeHosuse()->interactable());

    // Losing the connection must hold the caller and regaining it must release it, so both
    // directions are checked on the same caller.
    MessageManger::SendMessage(ProjectMessage::OnNetConnectStateChange, false);
    PumpFrames(1);
    EXPECT_TRUE(CallNumberManager::instance().isStop());
    MessageManger::SendMessage(ProjectMessage::OnNetConnectStateChange, true);
    PumpFrames(1);
    EXPECT_FALSE(CallNumberManager::instance().isStop());
}

// ---- The round start, online

TEST_F(GameReadingUICtrlTest, AStartThatDoesNotAdmitThePlayerTurnsTheScreenIntoWatching) {
    // The player has paid, yet the server's refusal decides: the room stays open and shows the
    // running round with 5 - 2 = 3 bingos left. The pushed state also replaces the shared round
    // data.
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderWaitUser, 2000));
    PayCards(1);
    PushStart(Round(NetDefine::RounderGameing, 0), false);
    ASSERT_TRUE(Screen());
    EXPECT_EQ(Screen()->nowWaitingState(), State::WaitRounderOver);
    EXPECT_EQ(KXSwapValue::nowRounderData.NowState, NetDefine::RounderGameing);
    EXPECT_EQ(WaitText(), WaitingText(1, 3));
    EXPECT_FALSE(ui_.Find(kRoundScreen));
}

TEST_F(GameReadingUICtrlTest, AnAdmittedPlayerWithoutAPaidCountWatchesInsteadOfPlayingNoCards) {
    // Entering takes both the server's admission and a paid count on the client. Here the count is
    // still 0, so admission alone leaves the player watching.
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderWaitUser, 2000));
    PushStart(Round(NetDefine::RounderGameing, 0), true);
    ASSERT_TRUE(Screen()) << "no round of 0 cards";
    EXPECT_EQ(Screen()->nowWaitingState(), State::WaitRounderOver);
    EXPECT_FALSE(ui_.Find(kRoundScreen));
}

TEST_F(GameReadingUICtrlTest, AnAdmittedPaidPlayerEntersTheRoundAndTheWalletIsUploaded) {
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderWaitUser, 2000));
    PayCards(2);
    // Paying may already have caused uploads. Remembering how many there were lets the last check
    // look at the first one sent after the start.
    const std::size_t syncsBefore = SentSyncTypes().size();
    PushStart(Round(NetDefine::RounderWaitUser, 0), true);
    EXPECT_TRUE(RoundScreenOpen()) << "the waiting room is destroyed";
    EXPECT_EQ(KXSwapValue::nowRounderCardCount, 2);
    EXPECT_FALSE(KXSwapValue::joinByHalfWay);
    // This is not a half-way join, so the two called numbers in the message are dropped: all five
    // are still to be called and the called list is empty.
    EXPECT_EQ(CallNumberManager::instance().willCallNumbers(), (std::vector<int>{5, 17, 33, 48, 62}));
    EXPECT_TRUE(CallNumberManager::instance().aleryCallNumbers().empty());
    const std::vector<std::int32_t> syncs = SentSyncTypes();
    ASSERT_GT(syncs.size(), syncsBefore);
    EXPECT_EQ(syncs[syncsBefore], SyncCode::wealthChange);
}

TEST_F(GameReadingUICtrlTest, AHalfWayJoinDisablesHomeAtOnceAndEntersHalfASecondLater) {
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderGameing, 0));
    PayCards(1);
    // The push takes no frame time, so the half second starts here. Home is disabled at once,
    // which keeps the player from leaving during the delay.
    PushStart(Round(NetDefine::RounderGameing, 400), true, true);
    EXPECT_FALSE(ui_.Get<plat::ui::Button>(At("Content/Top/Home"))->interactable());
    // Joining half way keeps the room's called numbers 5 and 17, and the caller is already
    // running, unlike the paused plan of an offline round.
    EXPECT_EQ(CallNumberManager::instance().aleryCallNumbers(), (std::vector<int>{5, 17}));
    EXPECT_FALSE(CallNumberManager::instance().isStop());
    PumpFrames(2);
    EXPECT_TRUE(Screen()) << "0.25 s after the push";
    // Together with the two frames above this makes 0.5 seconds, when the delayed entry is due.
    Pump(0.25);
    EXPECT_TRUE(RoundScreenOpen());
    EXPECT_TRUE(KXSwapValue::joinByHalfWay);
}

// ---- Offline

TEST_F(GameReadingUICtrlTest, OfflineWithoutPaymentTheFiveSecondCountdownRepeats) {
    ReachLobby(false);
    OpenReading();
    EXPECT_EQ(WaitText(), WaitingText(0, 5));
    // With nothing paid there is no round to enter, so reaching zero restarts the countdown. A
    // value above 4.5 shows a fresh start from 5, not a remainder of the old one.
    Pump(kOfflineCountdownSeconds + kFrameSeconds);
    ASSERT_TRUE(Screen());
    EXPECT_TRUE(Screen()->isUpdateRounderStartTime());
    EXPECT_GT(Screen()->nowWaitTimeSecond(), 4.5F) << "started again";
    EXPECT_FALSE(ui_.Find(kRoundScreen));
}

TEST_F(GameReadingUICtrlTest, OfflineAPaidCountEntersARoundOfAFreshPausedPlan) {
    ReachLobby(false);
    OpenReading();
    PayCards(2);
    // The limit is the five-second countdown plus half a second of slack. Offline no start message
    // is needed, so the end of the countdown opens the round itself.
    ASSERT_TRUE(PumpUntil([this] { return RoundScreenOpen(); }, 5.5));
    const CallNumberManager& caller = CallNumberManager::instance();
    // The plan is made on the client: 29 numbers to call and none called yet.
    EXPECT_EQ(caller.willCallNumbers().size(), 29U);
    EXPECT_TRUE(caller.aleryCallNumbers().empty());
    EXPECT_TRUE(caller.isStop()) << "paused until the round screen starts it";
    EXPECT_EQ(KXSwapValue::nowRounderCardCount, 2);
    EXPECT_TRUE(SentSyncTypes().empty()) << "offline nothing is uploaded";
}

// ---- Modes and buttons

TEST_F(GameReadingUICtrlTest, AModeMessageEqualToTheFlagChangesNothing) {
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderWaitUser, 4000));
    // The client is already online, so the message repeats the current mode. A stable request
    // count shows that the room was not asked for its state a second time.
    const std::size_t asked = SentTexts(NetMessage::GetRounderAllInfo).size();
    MessageManger::SendMessage(ProjectMessage::OnPlayerOnlineStateChange, true);
    Pump(1.0);
    EXPECT_EQ(SentTexts(NetMessage::GetRounderAllInfo).size(), asked);
    EXPECT_FALSE(ui_.IsActive(At("Content/Left/OnlineModeRect/OfflineModeToggle/Box/IsOn")));
}

TEST_F(GameReadingUICtrlTest, WithoutAConnectionTheOfflineToggleDoesNothing) {
    ReachLobby(false);
    OpenReading();
    // The lobby was reached offline, so there is no connection to switch back to. The tap itself
    // succeeds, but neither the mode flag nor the check mark may change.
    ASSERT_TRUE(ui_.Click(At("Content/Left/OnlineModeRect/OfflineModeToggle")));
    Pump(1.0);
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
    EXPECT_FALSE(ui_.IsActive(At("Content/Left/OnlineModeRect/OfflineModeToggle/Box/IsOn")));
}

TEST_F(GameReadingUICtrlTest, SwitchingOfflineLaysOutThePanelAndStartsTheLocalCountdown) {
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderGameing, 0));
    ASSERT_TRUE(ui_.Click(At("Content/Left/OnlineModeRect/OfflineModeToggle")));
    // Runs one frame past the mode change animation, so the height, alpha and position below can
    // be compared with their final values.
    Pump(GameReadingUICtrl::kModeChangeSeconds + kFrameSeconds);
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
    EXPECT_TRUE(ui_.IsActive(At("Content/Left/OnlineModeRect/OfflineModeToggle/Box/IsOn")));
    EXPECT_FLOAT_EQ(
        ui_.Find(At("Content/Left/OnlineModeRect"))->GetComponent<plat::ui::RectTransform>()->sizeDelta().y,
        219.0F);
    EXPECT_FLOAT_EQ(ui_.Find(At("Content/Left/OnlineModeRect/OnlineModeShowObjes"))
                        ->GetComponent<plat::ui::CanvasGroup>()
                        ->alpha(),
                    0.0F);
    EXPECT_EQ(ui_.Find(At("Content/Left/BingoAnimation"))->position(),
              ui_.Find(At("Content/Left/BingoAnimationOffOnlinePos"))->position());
    EXPECT_TRUE(CallNumberManager::instance().isStop()) << "the room's plan is not called locally";
    // The room was showing a running round. Offline that round no longer concerns the player, so
    // the screen goes back to waiting for a start.
    EXPECT_EQ(Screen()->nowWaitingState(), State::WaitGameStart);
    EXPECT_TRUE(Screen()->isUpdateRounderStartTime()) << "the local countdown leads to an offline round";
}

TEST_F(GameReadingUICtrlTest, SwitchingBackOnlineAsksTheRoomAndAnnouncesACountPaidOffline) {
    ReachLobby(true);
    // The 20-second wait is long enough that the countdown cannot end while the test is switching
    // modes.
    OpenReading(Round(NetDefine::RounderWaitUser, 20000));
    ASSERT_TRUE(ui_.Click(At("Content/Left/OnlineModeRect/OfflineModeToggle")));
    // One frame is enough for the flag to change. The test does not wait for the animation, so
    // paying and switching back can follow straight away.
    PumpFrames(1);
    ASSERT_FALSE(KXSwapValue::isPlayOnline);
    PayCards(1);
    EXPECT_TRUE(SentTexts(NetMessage::PlayerSelectCard).empty()) << "offline nothing is sent";
    // Going back online must add exactly one request, with an empty body, and must also send the
    // count paid offline, which the server has not heard of yet.
    const std::size_t asked = SentTexts(NetMessage::GetRounderAllInfo).size();

    ASSERT_TRUE(ui_.Click(At("Content/Left/OnlineModeRect/OfflineModeToggle")));
    PumpFrames(1);
    ASSERT_TRUE(KXSwapValue::isPlayOnline);
    const std::vector<std::string> asks = SentTexts(NetMessage::GetRounderAllInfo);
    ASSERT_EQ(asks.size(), asked + 1);
    EXPECT_EQ(asks.back(), "");
    EXPECT_EQ(SentTexts(NetMessage::PlayerSelectCard), std::vector<std::string>{"{\"Msg\":1}"});
    EXPECT_FALSE(ui_.IsActive(At("Content/Left/OnlineModeRect/OfflineModeToggle/Box/IsOn")));
}

TEST_F(GameReadingUICtrlTest, AReconnectStateAfterPayingSendsThePaidCountAgain) {
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderWaitUser, 20000));
    // A reconnect with nothing paid must stay silent, so the resend depends on a paid count and
    // not on the message type alone.
    PushRoomState(Round(NetDefine::RounderWaitUser, 20000), NetDefine::ReconnectType);
    EXPECT_TRUE(SentTexts(NetMessage::PlayerSelectCard).empty()) << "nothing paid yet";
    PayCards(2);
    EXPECT_EQ(SentTexts(NetMessage::PlayerSelectCard), std::vector<std::string>{"{\"Msg\":2}"});
    // An ordinary state update must not repeat the count, so the list stays at one entry. The
    // reconnect that follows adds a second, identical one.
    PushRoomState(Round(NetDefine::RounderWaitUser, 20000), NetDefine::UpdateStateType);
    EXPECT_EQ(SentTexts(NetMessage::PlayerSelectCard).size(), 1U);
    PushRoomState(Round(NetDefine::RounderWaitUser, 20000), NetDefine::ReconnectType);
    EXPECT_EQ(SentTexts(NetMessage::PlayerSelectCard),
              (std::vector<std::string>{"{\"Msg\":2}", "{\"Msg\":2}"}));
}

TEST_F(GameReadingUICtrlTest, HomeLeavesTheRoomForTheLobby) {
    ReachLobby(true);
    OpenReading(Round(NetDefine::RounderWaitUser, 20000));
    ASSERT_TRUE(ui_.Click(At("Content/Top/Home")));
    PumpFrames(1);
    EXPECT_FALSE(ui_.Find(kReading));
    EXPECT_TRUE(ui_.Find(kLobby));
    const std::vector<std::string> rooms = SentTexts(NetMessage::PlayerInOutRoom);
    // Checked first because taking the last element of an empty list is undefined. The last
    // message is the one that matters, as entering the room may have sent one too.
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(rooms.back()), "Code"),
              NetDefine::OutRoomCode);
}

TEST_F(GameReadingUICtrlTest, TableSwitchesTheRightHandView) {
    ReachLobby(false);
    OpenReading();
    // The starting view is asserted so that the two taps prove a full cycle: side panel, called
    // numbers, side panel again.
    ASSERT_EQ(KXSwapValue::gameInRightShowType, KXSwapValue::kSidePanelView);
    ASSERT_TRUE(ui_.Click(At("Content/Top/Table")));
    EXPECT_EQ(KXSwapValue::gameInRightShowType, KXSwapValue::kCalledNumbersView);
    ASSERT_TRUE(ui_.Click(At("Content/Top/Table")));
    EXPECT_EQ(KXSwapValue::gameInRightShowType, KXSwapValue::kSidePanelView);
}

} // namespace
} // namespace bingo::test
