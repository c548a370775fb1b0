/*
 * Exercises the settings dialog through the running game: a test brings the client to the lobby,
 * the waiting room or a round, opens the dialog, taps children by path, steps frames and then
 * looks at the outcome. The outcome is read outside the dialog, from child visibility, stored
 * preferences, recorded clips, opened links, sent messages and the screens left open. A close
 * takes time, so a tap that closes the dialog has to be followed by the close frames before
 * anything is checked. Tests of a mode change go on to compare the device's data with what the
 * server received.
 */
#include "session/GameSetUICtrl.h"

#include "GameReadingFixture.h"
#include "data/config/KXConst.h"
#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstString.h"
#include "framework/ProjectMessage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/device/UrlOpener.h"
#include "round/CallNumberManager.h"
#include "round/KXCommonFunction.h"
#include "session/DatingUICtrl.h"
#include "session/WelcomeUICtrl.h"
#include "toolkit/SoundType.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;

constexpr const char* kSettings = "Canvas/UIRoot/GameSetUI";

// The settings dialog over the lobby, the waiting room or a round, online against the in-process server
// or offline, with sound on the recording device.
class GameSetUICtrlTest : public GameReadingFixture {
protected:
    // The close time as a whole number of frames. Rounding matters because the quotient of two
    // decimal durations can fall just below an integer: 3.9999 becomes 4 here, while a bare cast
    // would give 3 and the checks would run one frame before the dialog is gone.
    static inline const int kCloseFrames =
        static_cast<int>(std::lround(GameSetUICtrl::kCloseSeconds / kFrameSeconds));

    // Paths are relative to the dialog's root, so In("Content/Close") names
    // "Canvas/UIRoot/GameSetUI/Content/Close".
    [[nodiscard]] static std::string In(const std::string& path) {
        return std::string(kSettings) + "/" + path;
    }

    // Opens the dialog as the top bar does (no form) or as the round does (Show(2)), and lets it start.
    void OpenSettings(int type = 0) {
        // Zero is only this helper's mark for "no form given" and is not passed to Show; the
        // dialog then has to settle on its form by itself.
        if (type == 0) {
            UIManager::instance().OpenUI(UITypeDefine::GameSetUI);
        } else {
            GameSetUICtrl::Show(type);
        }
        PumpFrames(1);
        // A failed ASSERT in a helper returns from the helper alone. The calling test goes on, so
        // later failures may only be consequences of this one.
        ASSERT_TRUE(ui_.IsActive(kSettings));
    }

    // "On" shown exactly when isOn, "Off" exactly when not.
    void ExpectSwitch(const std::string& path, bool isOn) const {
        // Both children are checked, since a switch showing both states or neither would pass a
        // check of one child.
        EXPECT_EQ(ui_.IsActive(In(path + "/On")), isOn) << path;
        EXPECT_EQ(ui_.IsActive(In(path + "/Off")), !isOn) << path;
    }

    // Taps the button and lets the dialog's close run.
    void TapAndClose(const std::string& path) {
        ASSERT_TRUE(ui_.Click(In(path))) << path;
        // Find also returns inactive children, so the check after these frames demands that the
        // dialog has left the tree. A dialog that was merely hidden would fail it.
        PumpFrames(kCloseFrames);
        EXPECT_FALSE(ui_.Find(kSettings));
    }

    // An online round of one paid card, the server's start pushed.
    void EnterOnlineRound() {
        // The order matters: the room is opened in its waiting state, the card is paid there, and
        // only then is the start pushed. The same round message serves both steps, with its wait
        // time set to 0 for the start.
        ReachLobby(true);
        RounderStateMsgCont round;
        round.CallNumbers = {5, 17, 33, 48, 62};
        round.CallSpeed = 50;
        round.NowState = NetDefine::RounderWaitUser;
        round.NowStateWaitTime = 2000;
        OpenReading(round);
        PayCards(1);
        round.NowStateWaitTime = 0;
        PushStart(round, true);
        ASSERT_TRUE(ui_.Find(kRoundScreen));
    }

    // An offline round of one paid card, its caller calling.
    void EnterOfflineRound() {
        ReachLobby(false);
        OpenReading();
        PayCards(1);
        // The round screen must be up and the waiting room gone, because for a while both can be
        // in the tree and taps or lookups would meet a half-finished change.
        ASSERT_TRUE(PumpUntil([this] { return ui_.Find(kRoundScreen) && !ui_.Find(kReading); }, 5.5));
        // Waiting for a first called number proves that the caller runs. Without it, a later check
        // that no further numbers are called could pass with a caller that had never begun.
        ASSERT_TRUE(
            PumpUntil([] { return !CallNumberManager::instance().aleryCallNumbers().empty(); }, 10.0));
    }

    // Counts the number caller's stops (bus 30) from now on.
    void CountCallerStops() {
        // Call this once the round has been entered, so that stops posted on the way in are not
        // counted.
        MessageManger::instance().AddEvent(
            ProjectMessage::QuitGameInToDating,
            MessageManger::Handler([this](int, const std::any&) { ++callerStops_; }));
    }

    [[nodiscard]] std::int64_t ServerCoins() {
        // Reads the server's stored copy, not the client's wallet. With no account the result is
        // -1, which cannot equal a real balance, so a test polling for a balance keeps waiting
        // until the account is there.
        const std::optional<server::StoredAccount> account = game().FindAccount(DeviceId());
        return account ? PlayerData::DecodeJson(account->playerData)->coinCount : -1;
    }

    [[nodiscard]] static int StoredGameMode() {
        // The stored value is 1 after a switch to offline and 0 after a switch to online. The
        // default of -1 stands apart from both and means that no mode has been written.
        return plat::PreferenceStore::Shared().GetInt(SampleDataKey::lastLoginIsOffline, -1);
    }

    // Initialised while the fixture is constructed, hence before SetUp and the test body, so
    // sounds from the start of the game are already recorded. The fixture holds a reference and
    // does not own the device.
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
    int callerStops_ = 0;
};

// ---- Opening

TEST_F(GameSetUICtrlTest, OpensWithEveryBoundChildAndTheSwitchesAsTheyAre) {
    ReachLobby(true);
    OpenSettings();
    // Looked up with Find, so children that this form hides count as well: ReturnToLobby must
    // exist although it is inactive outside a round.
    for (const char* path : {"Content", "Content/Sound", "Content/Music", "Content/Notification",
                             "Content/ConnectFacebook", "Content/GameMode/Online", "Content/GameMode/Offline",
                             "Content/Close", "Content/CallSpeed/CallSpeedSpeedSlider", "Content/Support",
                             "Content/ReturnToLobby", "Content/PrivacyPolicy"}) {
        EXPECT_TRUE(ui_.Find(In(path))) << path;
    }
    ExpectSwitch("Content/Music", true);
    ExpectSwitch("Content/Sound", true);
    ExpectSwitch("Content/Notification", true);
    ExpectSwitch("Content/GameMode/Online", true);
    ExpectSwitch("Content/GameMode/Offline", false);
    // No slider has been moved yet, so the handle has to stand at the default call speed; a dialog
    // that opened with the slider's own initial value would show something else.
    EXPECT_FLOAT_EQ(ui_.Get<plat::ui::Slider>(In("Content/CallSpeed/CallSpeedSpeedSlider"))->value(),
                    static_cast<float>(KXOther::kDefaultCallNumberSpeed));
    EXPECT_FALSE(ui_.Get<plat::ui::Button>(In("Content/ConnectFacebook"))->interactable());
    const std::vector<std::string> sounds = device_.Clips(Kind::OneShot);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "menu_open"), 1);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// The three cases run one after another in the same waiting room, so each has to close its dialog
// before the next opens. Only the form for a round swaps Support for ReturnToLobby; exactly one of
// the two is visible each time.
TEST_F(GameSetUICtrlTest, OutsideARoundSupportShowsAndInARoundReturnToLobby) {
    struct Case {
        const char* from;
        int type;
        bool support;
    };
    ReachLobby(true);
    OpenReading();
    for (const Case& form : {Case{"the waiting room's Set", 0, true}, Case{"Show(2)", 2, false},
                             Case{"Show(1)", GameSetUICtrl::normalSet, true}}) {
        SCOPED_TRACE(form.from);
        // Zero in this table means a tap on the waiting room's own Set button, not
        // OpenSettings(0), so the route from the bar to the dialog is covered too.
        if (form.type == 0) {
            ASSERT_TRUE(ui_.Click(At("Content/Top/Set")));
            PumpFrames(1);
        } else {
            OpenSettings(form.type);
        }
        EXPECT_EQ(ui_.IsActive(In("Content/Support")), form.support);
        EXPECT_EQ(ui_.IsActive(In("Content/ReturnToLobby")), !form.support);
        TapAndClose("Content/Close");
    }
}

// ---- Switches, slider, links

TEST_F(GameSetUICtrlTest, TheSliderAtZeroIsStoredWhenTheDialogCloses) {
    ReachLobby(false);
    OpenSettings();
    // Zero is the lowest speed and a valid choice. Code that took 0 for "not set" would put the
    // default back, which the checks in memory, in storage and on the interval would each reveal.
    ASSERT_TRUE(ui_.SetSlider(In("Content/CallSpeed/CallSpeedSpeedSlider"), 0.0F));
    EXPECT_EQ(KXOther::i()->callNumberSpeed, 0) << "in memory at once";

    TapAndClose("Content/Close");
    const std::optional<JsonObject> stored =
        MiniJsonExtensions::DecodeJson(AccountDataManager::GetString(SampleDataKey::KXOtherDatakey, ""));
    EXPECT_EQ(MiniJsonExtensions::GetInt(stored, "callNumberSpeed"), 0);
    // The speed is used as an index into the intervals: speed 0 gives the first entry.
    EXPECT_FLOAT_EQ(CallNumberManager::CallNumberInterval(), KXConst::callNumberIntervals.front());
}

// The first tap starts the close and the dialog stays tappable while it runs. The second tap must
// not schedule another close, which would outlive this dialog and shut the next one opened.
TEST_F(GameSetUICtrlTest, TwoQuickClosesCloseOnce) {
    ReachLobby(false);
    OpenSettings();
    ASSERT_TRUE(ui_.Click(In("Content/Close")));
    PumpFrames(1);
    ASSERT_TRUE(ui_.Click(In("Content/Close"))) << "the tap reaches the button";
    PumpFrames(kCloseFrames);
    EXPECT_FALSE(ui_.Find(kSettings));

    OpenSettings();
    // Twice the close time is stepped so that a close left over from the second tap would have
    // fired on the reopened dialog by now.
    PumpFrames(kCloseFrames * 2);
    EXPECT_TRUE(ui_.IsActive(kSettings)) << "no close left over";
    // The sound is a second witness: the first dialog may play its closing clip once for two taps,
    // and the reopened one is never closed.
    const std::vector<std::string> sounds = device_.Clips(Kind::OneShot);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "menu_close"), 1);
}

TEST_F(GameSetUICtrlTest, MusicOffStopsTheBackgroundAtOnceAndOnStartsIt) {
    ReachLobby(false);
    // Started by hand so that exactly one clip is playing before the switch is touched. Otherwise
    // a count of 0 after the tap would prove nothing.
    KXCommonFunction::PlayMusic(SoundType::background, false);
    OpenSettings();
    ASSERT_EQ(device_.playingCount(), 1U);

    ASSERT_TRUE(ui_.Click(In("Content/Music")));
    // No frame is stepped between the tap and this check, so the stop has to happen inside the tap
    // itself. The same holds for the restart further down.
    EXPECT_EQ(device_.playingCount(), 0U);
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(SampleDataKey::canPlayMusic, -1), 0);
    ExpectSwitch("Content/Music", false);

    ASSERT_TRUE(ui_.Click(In("Content/Music")));
    EXPECT_EQ(device_.Clips(Kind::Loop).back(), "background");
    EXPECT_EQ(device_.playingCount(), 1U);
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(SampleDataKey::canPlayMusic, -1), 1);
    ExpectSwitch("Content/Music", true);
}

TEST_F(GameSetUICtrlTest, SoundOffSilencesTheEffectsAndIsStored) {
    ReachLobby(false);
    OpenSettings();
    ASSERT_TRUE(ui_.Click(In("Content/Sound")));
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(SampleDataKey::canPlaySound, -1), 0);
    ExpectSwitch("Content/Sound", false);

    // A close normally plays "menu_close" once, so a count of 0 here shows that the switch took
    // effect while the dialog was still open and not only at the next start.
    TapAndClose("Content/Close");
    const std::vector<std::string> sounds = device_.Clips(Kind::OneShot);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "menu_close"), 0) << "the close plays silently";
}

TEST_F(GameSetUICtrlTest, PrivacyOpensItsLinkAndTheDialogStays) {
    ReachLobby(true);
    // Forgets links opened earlier, because the list is compared as a whole at the end. That
    // comparison also shows that the taps on Notification and Support opened nothing here.
    plat::UrlOpener::Reset();
    OpenSettings();
    ASSERT_TRUE(ui_.Click(In("Content/PrivacyPolicy")));
    ASSERT_TRUE(ui_.Click(In("Content/Notification")));
    EXPECT_FALSE(ui_.Click(In("Content/ConnectFacebook"))) << "disabled";
    ASSERT_TRUE(ui_.Click(In("Content/Support"))); // a mail only on the phone

    EXPECT_EQ(plat::UrlOpener::opened(), std::vector<std::string>{ProjectConstString::PrivacyPolicyUrl()});
    EXPECT_TRUE(ui_.IsActive(kSettings));
    ExpectSwitch("Content/Notification", true);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// ---- Modes

TEST_F(GameSetUICtrlTest, OfflineInAnOnlineRoundEndsItForTheLobbyOfflineAndClosesTheConnection) {
    EnterOnlineRound();
    CountCallerStops();
    OpenSettings(GameSetUICtrl::gameMainSet);
    TapAndClose("Content/GameMode/Offline");
    PumpFrames(1);

    EXPECT_EQ(StoredGameMode(), 1);
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
    EXPECT_FALSE(NetworkManager::connected());
    EXPECT_EQ(callerStops_, 1);
    EXPECT_FALSE(ui_.Find(kRoundScreen));
    EXPECT_TRUE(LobbyOpen());
    // Taken once the lobby is open and compared after a further wait, so a caller left running
    // behind the lobby would show as a longer list.
    const std::size_t called = CallNumberManager::instance().aleryCallNumbers().size();
    Pump(KXConst::callNumberIntervals.front() + 1.0);
    EXPECT_EQ(CallNumberManager::instance().aleryCallNumbers().size(), called) << "no further calls";
}

// Both directions are covered: Online while online, then a real switch, then Offline while
// offline. The tap on the current mode neither closes the dialog nor writes the preference, which
// is why the stored mode is still -1 after the first tap.
TEST_F(GameSetUICtrlTest, TheCurrentModesButtonDoesNothing) {
    ReachLobby(true);
    OpenSettings();
    ASSERT_TRUE(ui_.Click(In("Content/GameMode/Online")));
    PumpFrames(kCloseFrames);
    EXPECT_TRUE(ui_.IsActive(kSettings)) << "online already";
    EXPECT_EQ(StoredGameMode(), -1);
    TapAndClose("Content/GameMode/Offline");
    ASSERT_TRUE(LobbyOpen());

    OpenSettings();
    ASSERT_TRUE(ui_.Click(In("Content/GameMode/Offline")));
    PumpFrames(kCloseFrames);
    EXPECT_TRUE(ui_.IsActive(kSettings)) << "offline already";
    ExpectSwitch("Content/GameMode/Offline", true);
    ExpectSwitch("Content/GameMode/Online", false);
}

TEST_F(GameSetUICtrlTest, ReturnToLobbyOnlineLeavesTheRoomAndStopsTheCaller) {
    EnterOnlineRound();
    CountCallerStops();
    OpenSettings(GameSetUICtrl::gameMainSet);
    TapAndClose("Content/ReturnToLobby");
    PumpFrames(1);

    // Only the last room message is of interest, hence the index of size minus one: with two sent,
    // index 1 is the one that leaves.
    const std::optional<JsonObject> left =
        Sent(NetMessage::PlayerInOutRoom, SentTexts(NetMessage::PlayerInOutRoom).size() - 1);
    EXPECT_EQ(MiniJsonExtensions::GetInt(left, "Code"), NetDefine::OutRoomCode);
    EXPECT_EQ(callerStops_, 1);
    EXPECT_FALSE(ui_.Find(kRoundScreen));
    EXPECT_TRUE(LobbyOpen());
    // Leaving the round does not change the mode. This separates the button from the Offline
    // switch, which also ends the round but disconnects.
    EXPECT_TRUE(KXSwapValue::isPlayOnline);
}

TEST_F(GameSetUICtrlTest, ReturnToLobbyOfflineStopsTheCallerBeforeTheLobbyOpens) {
    EnterOfflineRound();
    // Offline the server has no seat to give up, so this count must be the same after the return.
    const std::size_t sentRoomMessages = SentTexts(NetMessage::PlayerInOutRoom).size();
    OpenSettings(GameSetUICtrl::gameMainSet);
    TapAndClose("Content/ReturnToLobby");
    // Unlike the online case, no extra frame is stepped before this count: the caller has to be
    // stopped by the time the close has run.
    const std::size_t called = CallNumberManager::instance().aleryCallNumbers().size();
    Pump(KXConst::callNumberIntervals.front() + 1.0);

    EXPECT_TRUE(CallNumberManager::instance().isStop());
    EXPECT_EQ(CallNumberManager::instance().aleryCallNumbers().size(), called) << "no calls in the lobby";
    EXPECT_EQ(SentTexts(NetMessage::PlayerInOutRoom).size(), sentRoomMessages);
    EXPECT_FALSE(ui_.Find(kRoundScreen));
    EXPECT_TRUE(LobbyOpen());
}

TEST_F(GameSetUICtrlTest, OnlineFromOfflineLogsInAgainWithTheDevicesOwnData) {
    FirstStart();
    PumpFrames(1);
    OpenSettings();
    TapAndClose("Content/GameMode/Offline");
    ASSERT_TRUE(LobbyOpen());
    ASSERT_FALSE(NetworkManager::connected());
    console_.Clear();                  // the connection's local close is logged
    // Gives the device a wallet that the server does not know. The version is read after the save,
    // so it belongs to the changed data and can be compared with the one the login sends.
    PlayerData::i()->coinCount += 250; // won offline
    PlayerData::Save(true);
    const std::int64_t coins = PlayerData::i()->coinCount;
    const std::int64_t version = PlayerData::i()->version;
    // The count doubles as the zero-based index of the next login: after one login it is 1, and
    // Sent(Login, 1) is the second. The size is asserted first, so the lookup cannot pick up an
    // older message.
    const std::size_t logins = SentTexts(NetMessage::Login).size();

    OpenSettings();
    TapAndClose("Content/GameMode/Online");
    EXPECT_EQ(StoredGameMode(), 0);
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen() && KXSwapValue::isPlayOnline; }, kLobbyLimitSeconds));

    ASSERT_EQ(SentTexts(NetMessage::Login).size(), logins + 1);
    const std::optional<JsonObject> login = Sent(NetMessage::Login, logins);
    // At least, not exactly, the remembered version: a save between the snapshot and the login may
    // raise it.
    EXPECT_GE(MiniJsonExtensions::GetLong(login, "Version"), version) << "the device's own data version";
    EXPECT_EQ(PlayerData::i()->coinCount, coins);
    EXPECT_TRUE(NetworkManager::connected());
    // The upload is separate from the login reply, so the lobby can be open before the server's
    // copy has changed. It is therefore polled.
    ASSERT_TRUE(PumpUntil([this, coins] { return ServerCoins() == coins; }, 2.0))
        << "the device's wallet uploaded over the server's copy, not the reverse: " << ServerCoins();
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(GameSetUICtrlTest, EndToEndTheBarsSettingsSwitchModesAndTheBarCountsAPaidCard) {
    // A countdown long enough for the waiting room's part of the test.
    serverSettings().game.timing.waitMs = 20000;
    // The countdown was set just before, and the restart makes a server that runs with it.
    RestartServer();
    WelcomeUICtrl::isAcceptPrivate(true);
    ReachLobby(true);
    Pump(1.0); // the first-login reward and its wallet upload
    const std::string lobbyBar = std::string(kLobby) + "/TopBarPos/TopBar/";
    EXPECT_EQ(ui_.Text(lobbyBar + "Coin/CoinCount"),
              ProjectCommonFunction::GetMonoyString(PlayerData::i()->coinCount));
    EXPECT_EQ(ui_.Text(lobbyBar + "Diamond/DiamondCount"),
              ProjectCommonFunction::GetMonoyString(PlayerData::i()->diamonCount));

    ASSERT_TRUE(ui_.Click(lobbyBar + "Set"));
    PumpFrames(1);
    ASSERT_TRUE(ui_.IsActive(kSettings));
    EXPECT_TRUE(ui_.IsActive(In("Content/Support"))) << "the bar's form";
    EXPECT_FALSE(ui_.IsActive(In("Content/ReturnToLobby")));
    TapAndClose("Content/GameMode/Offline");
    ASSERT_TRUE(LobbyOpen());
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
    EXPECT_FALSE(NetworkManager::connected());
    console_.Clear(); // the connection's local close is logged
    // Snapshot of the offline data. After the online login these values must be unchanged, which
    // fails if the server's copy replaces the device's.
    const std::int64_t coins = PlayerData::i()->coinCount;
    const std::int64_t gems = PlayerData::i()->diamonCount;
    const std::int32_t level = PlayerData::i()->playerLevel;
    const std::int64_t version = PlayerData::i()->version;
    const std::size_t logins = SentTexts(NetMessage::Login).size();
    std::vector<std::string> loginReplies;
    // Added after the first login, so only the reply to the second one is collected. The handler
    // writes to a local vector by reference, and the raw text is needed because the check reads a
    // field of the reply itself.
    NetworkManager::instance().AddStringEvent(
        NetMessage::Login, NetworkManager::StringAction([&loginReplies](int, const std::string& text) {
            loginReplies.push_back(text);
        }));

    ASSERT_TRUE(ui_.Click(lobbyBar + "Set"));
    PumpFrames(1);
    TapAndClose("Content/GameMode/Online");
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen() && KXSwapValue::isPlayOnline; }, kLobbyLimitSeconds));
    ASSERT_EQ(SentTexts(NetMessage::Login).size(), logins + 1) << "logged in automatically";
    EXPECT_GE(MiniJsonExtensions::GetLong(Sent(NetMessage::Login, logins), "Version"), version);
    ASSERT_EQ(loginReplies.size(), 1U);
    EXPECT_EQ(MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(loginReplies[0]), "SyncDir"), 1)
        << loginReplies[0];
    EXPECT_EQ(PlayerData::i()->coinCount, coins);
    EXPECT_EQ(PlayerData::i()->diamonCount, gems);
    EXPECT_EQ(PlayerData::i()->playerLevel, level);
    PumpFrames(1);

    // Picks the level by calling the lobby's component directly, so this step does not depend on
    // where the level's button lies or whether it is scrolled into view.
    ui_.Find(kLobby)->GetComponent<DatingUICtrl>()->OnSelectLevel(*KXDataManager::GetLevelConfig(1));
    ASSERT_TRUE(PumpUntil([this] { return static_cast<bool>(Screen()); }, kLobbyLimitSeconds));
    PumpFrames(1);
    const std::string readingBar = std::string(kReading) + "/TopBarPos/TopBar/";
    EXPECT_EQ(ui_.Text(readingBar + "Diamond/DiamondCount"), ProjectCommonFunction::GetMonoyString(gems));
    PayCards(1);
    const std::int64_t paid = PlayerData::i()->diamonCount;
    // Makes sure that the card really cost something; with an unchanged balance the bar's text
    // below would match without having moved.
    ASSERT_LT(paid, gems);
    Pump(1.0);
    EXPECT_EQ(ui_.Text(readingBar + "Diamond/DiamondCount"), ProjectCommonFunction::GetMonoyString(paid))
        << "counted down by the price";
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

} // namespace
} // namespace bingo::test
