/*
 * Drives the client's login from launch to lobby against the in-process server, with one condition
 * changed per test: the stored record, a reply, the port, reachability or the offline toggle. In
 * the plain path a guest registers after a short delay, logs in, brings its documents in line with
 * the server's and gets the lobby some seconds later. Failures end in the connect dialog, from
 * which the tests retry or go offline. Game time moves only through the pump helpers while the
 * server answers in real time, so tests wait for a condition or a queued message before they count
 * frames.
 */
#include "LoginTestSupport.h"
#include "data/config/KXConst.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConst.h"
#include "framework/ProjectConstString.h"
#include "platform/device/InternetReachability.h"
#include "platform/device/UrlOpener.h"
#include "services/AdsSuperManager.h"
#include "session/GameResUpdateUICtrl.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using LoginFlowTest = LoginFixture;

// Both delays come from the screen itself, so the frame-exact checks follow when its timing is
// changed.
constexpr double kGuestDelay = GameResUpdateUICtrl::kGuestLoginDelaySeconds;
constexpr double kLobbyDelay = GameResUpdateUICtrl::kOpenLobbySeconds;
// A port no server listens on: a connect there is refused at once.
constexpr int kClosedPort = 1;

// The fallback keeps a missing key apart from an empty text: the check that Email is empty fails
// if the key is absent or holds no string.
std::string Text(const std::optional<JsonObject>& body, std::string_view key) {
    return MiniJsonExtensions::GetString(body, key).ValueOr("<not a text>");
}

TEST_F(LoginFlowTest, AFirstStartOnAFreshDataRootRegistersTheGuestAndReachesTheLobby) {
    Launch();
    // Stops one frame short of the delay, the last moment at which no Register may have been sent.
    Pump(kGuestDelay - kFrameSeconds);
    EXPECT_TRUE(SentTexts(NetMessage::Register).empty()) << "the guest login waits half a second";

    // The record appears when the login reply is handled, so this wait ends at the moment from
    // which the lobby delay is counted below.
    ASSERT_TRUE(PumpUntil([] { return Record().has_value(); }, 2.0));
    const std::optional<JsonObject> registered = Sent(NetMessage::Register);
    EXPECT_EQ(Text(registered, "UniqueId"), DeviceId());
    EXPECT_EQ(Text(registered, "GustUniqueId"), DeviceId());
    // Six digits from 1 to 9, without zero: G_482913 passes, G_102345 does not.
    EXPECT_TRUE(std::regex_match(Text(registered, "Name"), std::regex("G_[1-9]{6}")))
        << Text(registered, "Name");
    EXPECT_TRUE((std::set<std::string>{"01", "02", "03", "04"}.contains(Text(registered, "HeadPic"))));
    EXPECT_EQ(Text(registered, "Email"), "");
    EXPECT_EQ(Text(registered, "Platform"), "Linux");
    EXPECT_EQ(Text(registered, "GameName"), "Qirrel Bingo");
    EXPECT_EQ(Text(registered, "Channel"), "None");
    EXPECT_EQ(MiniJsonExtensions::GetInt(registered, "UserType"), 1);

    // A new account holds no documents: the device uploads its own, the text before the version raise.
    const std::optional<JsonObject> login = Sent(NetMessage::Login);
    // The versions below build on this one. If the login reports 3, the uploaded profile text
    // still says 3, the upload message says 4, the server stores 4, and the device stands at 5
    // after its next save.
    const std::int64_t version = MiniJsonExtensions::GetLong(login, "Version");
    const std::optional<JsonObject> upload = Sent(NetMessage::UpdatePlayerDetail);
    const std::optional<JsonObject> uploadedProfile =
        MiniJsonExtensions::DecodeJson(Text(upload, "PlayerData"));
    EXPECT_EQ(MiniJsonExtensions::GetLong(uploadedProfile, "version"), version);
    EXPECT_EQ(MiniJsonExtensions::GetLong(upload, "Version"), version + 1);

    const std::optional<server::StoredAccount> account = game().FindAccount(DeviceId());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->version, version + 1) << "the server holds the uploaded version";
    EXPECT_EQ(PlayerData::DecodeJson(account->playerData)->name, Text(registered, "Name"));
    EXPECT_FALSE(account->kxPlayer.empty());
    EXPECT_EQ(Text(login, "GameId"), account->gameId);
    EXPECT_EQ(Text(Record(), "uniqueId"), DeviceId());
    EXPECT_EQ(Text(Record(), "gameId"), account->gameId);
    EXPECT_EQ(MiniJsonExtensions::GetInt(Record(), "playerType"), 1);
    EXPECT_EQ(LoginCount(), 1);
    EXPECT_EQ(PlayerData::i()->version, version + 2) << "the upload's raise, then the start's save";
    EXPECT_TRUE(KXSwapValue::isPlayOnline);

    // Together with the single frame further down this pins the lobby to one exact frame, failing
    // if it opens either earlier or later.
    PumpFrames(kLobbyFrame - 1);
    EXPECT_TRUE(ui_.Find(kLoginScreen)) << "the lobby opens 3.8 s after the login reply";
    EXPECT_FALSE(ui_.Find(kLobby));
    // Held across the change of screens, so that the later check concerns this very node and not
    // merely whether its path can still be found.
    const plat::Ref<plat::Node> loginScreen = ui_.Find(kLoginScreen);
    PumpFrames(1);
    EXPECT_TRUE(LobbyOpen());
    EXPECT_FALSE(loginScreen) << "destroyed";
    EXPECT_FALSE(ui_.IsActive(kSpinner));
}

// Once the login reply is in, the start of the game is settled; losing the connection in the
// seconds before the lobby must neither interrupt it nor trigger it again.
TEST_F(LoginFlowTest, ADropAfterTheLoginReplyShowsNoDialogAndStartsTheGameOnce) {
    Launch();
    ASSERT_TRUE(PumpUntil([] { return Record().has_value(); }, 2.0));
    ASSERT_TRUE(game().CloseAccountConnection(Text(Record(), "gameId")));
    // The loss is noticed outside the frame loop and queued. Waiting for it in real time makes
    // sure that the next frame really handles it; otherwise the dialog check could pass before
    // anything had happened.
    ASSERT_TRUE(NetworkManager::WaitForQueuedMessage(kReplyLimit)) << "the loss is reported";
    Pump(kFrameSeconds);
    EXPECT_FALSE(NetworkManager::connected());
    EXPECT_FALSE(ui_.IsActive(kConnectDialog));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    // A further full lobby delay gives a second, mistaken start the time to show up in the login
    // count.
    Pump(kLobbyDelay);
    EXPECT_EQ(LoginCount(), 1);
}

TEST_F(LoginFlowTest, AnInterstitialReadyOpensTheLobbyWithTheLoginReply) {
    // Installed before Launch, so the scripted ads are already in place when the login reply
    // decides how long the lobby waits.
    AdsSuperManager::instance().UseStrategy(std::make_unique<ScriptedAds>());
    Launch();
    ASSERT_TRUE(PumpUntil([] { return Record().has_value(); }, 2.0));
    // No frame is pumped after the record appears, so the usual delay cannot have passed.
    EXPECT_TRUE(LobbyOpen());
}

TEST_F(LoginFlowTest, ARecordWithAGameIdLogsInAutomaticallyWhateverTheToggle) {
    FirstStart();
    const std::string gameId = Text(Record(), "gameId");
    RestartClient();
    Pump(kFrameSeconds);
    // The spinner of the automatic login covers the screen; the toggle is turned on beneath it.
    GameResUpdateUICtrl::instance->OnPlayOffLineModeClick();
    EXPECT_TRUE(ui_.IsActive(kOfflineTick));

    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    EXPECT_EQ(SentTexts(NetMessage::Register).size(), 1U) << "only the first start registered";
    // Index 1 is the automatic login of the second start; the first start's login is index 0.
    const std::optional<JsonObject> login = Sent(NetMessage::Login, 1);
    EXPECT_EQ(Text(login, "UniqueId"), DeviceId());
    EXPECT_EQ(Text(login, "GameId"), gameId);
    EXPECT_TRUE(KXSwapValue::isPlayOnline);
    EXPECT_EQ(LoginCount(), 2);
}

TEST_F(LoginFlowTest, ARecordWithoutAGameIdGivesTheGuestLoginUnderTheRecordsId) {
    StoreRecord("kept-guest", "");
    Launch();
    // An automatic login would have been sent by now, since it does not wait for the guest delay;
    // its absence shows that the guest path was taken.
    Pump(kGuestDelay - kFrameSeconds);
    EXPECT_TRUE(SentTexts(NetMessage::Login).empty()) << "no automatic login";
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    EXPECT_EQ(Text(Sent(NetMessage::Register), "UniqueId"), "kept-guest");
    EXPECT_TRUE(game().FindAccount("kept-guest"));
    EXPECT_EQ(Text(Record(), "uniqueId"), "kept-guest");
}

TEST_F(LoginFlowTest, AServerToDeviceSyncStoresTheServersVersionPlusTwoThenThree) {
    FirstStart();
    const std::int64_t serverVersion = game().FindAccount(DeviceId())->version;
    // A fresh device with the same id: the account is found again and its documents come down.
    StopClient();
    // Removes the record and the local documents but not the server's account, so the same device
    // id registers again and is matched to the existing account.
    WipeDataRoot();
    Launch();

    ASSERT_TRUE(PumpUntil([] { return Record().has_value(); }, 2.0));
    // The first start's upload is index 0; a second one would mean that the device had overwritten
    // the server's documents.
    EXPECT_EQ(Sent(NetMessage::UpdatePlayerDetail, 1), std::nullopt) << "nothing uploaded";
    // With 4 on the server the sync stores 6, and the save made by the start raises it to 7.
    // Memory and the stored text must agree on that number.
    EXPECT_EQ(PlayerData::i()->version, serverVersion + 3);
    EXPECT_EQ(PlayerData::DecodeJson(AccountDataManager::GetString("datakey_1", ""))->version,
              serverVersion + 3);
}

// Replies the server cannot give by itself are pushed to the bound connection in place of its own.
class ScriptedLoginReplyTest : public LoginFixture {
protected:
    // A first start on a fresh device whose login reply is the given text.
    void LoginWithReply(const std::string& reply) {
        // Held back so that the pushed text is the only login reply the client receives.
        SilenceReplies(NetMessage::Login, true);
        // The helper is called several times within one test, so it waits for the count to grow
        // instead of for a first login.
        const std::size_t logins = SentTexts(NetMessage::Login).size();
        Launch();
        ASSERT_TRUE(PumpUntil([&] { return SentTexts(NetMessage::Login).size() > logins; }, 2.0));
        const std::string gameId = game().FindAccount(DeviceId())->gameId;
        // The server binds the connection to the account while it handles the login.
        const auto limit = std::chrono::steady_clock::now() + kReplyLimit;
        // The push returns false until the server has bound the connection, so it is repeated
        // until it succeeds or the limit runs out.
        while (!game().PushToAccount(gameId, NetMessage::Login, reply)) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the login was never handled";
            std::this_thread::yield();
        }
        // The reply has to be queued before the frame is pumped, or that frame would find nothing
        // to handle and the caller's checks would come too early.
        ASSERT_TRUE(NetworkManager::WaitForQueuedMessage(kReplyLimit));
        Pump(kFrameSeconds);
    }
};

TEST_F(ScriptedLoginReplyTest, SyncDirectionTwoChangesNoDocument) {
    // The reply carries documents and a version of 900 on purpose: a client that applied them
    // regardless of the direction would fail the version check below.
    LoginWithReply(R"({"Code":1,"SyncDir":2,"Msg":{"PlayerData":"{}","KXPlayer":"{}","Version":900}})");
    EXPECT_TRUE(Record());
    EXPECT_TRUE(KXSwapValue::isPlayOnline);
    EXPECT_TRUE(SentTexts(NetMessage::UpdatePlayerDetail).empty());
    EXPECT_LT(PlayerData::i()->version, 900);
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
}

TEST_F(ScriptedLoginReplyTest, AMalformedSyncReplacesNothingAndShowsTheDialogAtOnce) {
    // Each reply has one defect: a profile that is an array, a second document that is not JSON, a
    // version given as text, a profile given as an object instead of text, and no Msg at all.
    // Where one document is usable and the other is not, the usable one must not be applied alone.
    const char* const replies[] = {
        R"({"Code":1,"SyncDir":0,"Msg":{"PlayerData":"[1]","KXPlayer":"{}","Version":900}})",
        R"({"Code":1,"SyncDir":0,"Msg":{"PlayerData":"{}","KXPlayer":"not json","Version":900}})",
        R"({"Code":1,"SyncDir":0,"Msg":{"PlayerData":"{}","KXPlayer":"{}","Version":"900"}})",
        R"({"Code":1,"SyncDir":0,"Msg":{"PlayerData":{"name":"x"},"KXPlayer":"{}","Version":900}})",
        R"({"Code":1,"SyncDir":0})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // Accounts registered by earlier passes stay in the count, so one more than this number is
        // the Register of the pass's own start.
        const std::size_t registers = SentTexts(NetMessage::Register).size();
        LoginWithReply(reply);
        const std::string name = PlayerData::i()->name;
        EXPECT_LT(PlayerData::i()->version, 900);
        EXPECT_TRUE(ui_.IsActive(kConnectDialog));
        EXPECT_FALSE(Record());
        EXPECT_EQ(SentTexts(NetMessage::Register).size(), registers + 1) << "no new registration";
        // Goes one frame past the moment at which a successful login would have opened the lobby.
        Pump(kLobbyDelay + kFrameSeconds);
        EXPECT_FALSE(ui_.Find(kLobby));
        EXPECT_EQ(PlayerData::i()->name, name);
        // The client is stopped before its files are wiped, and the next reply then meets a device
        // without a record or documents.
        StopClient();
        WipeDataRoot();
    }
}

TEST_F(LoginFlowTest, ARefusedLoginRegistersOnceThenShowsTheDialog) {
    // An answer that the user is unknown could lead a client to register again and be refused
    // again without end; the counts below hold it to one registration and one login.
    game().RefuseRequests(NetMessage::Login, NetworkCode::NotFindUserCode);
    Launch();
    ASSERT_TRUE(PumpUntil([this] { return ui_.IsActive(kConnectDialog); }, 3.0));
    EXPECT_EQ(SentTexts(NetMessage::Register).size(), 1U);
    EXPECT_EQ(SentTexts(NetMessage::Login).size(), 1U);
    // Two more seconds leave room for a delayed second registration to appear.
    Pump(2.0);
    EXPECT_EQ(SentTexts(NetMessage::Register).size(), 1U);

    // Still connected: Retry sends the refused login again at once.
    game().RefuseRequests(NetMessage::Login, std::nullopt);
    ASSERT_TRUE(ui_.Click(kRetry));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    EXPECT_EQ(SentTexts(NetMessage::Login).size(), 2U);
    EXPECT_EQ(SentTexts(NetMessage::Register).size(), 1U);
}

TEST_F(LoginFlowTest, ARefusedRegisterShowsTheDialog) {
    game().RefuseRequests(NetMessage::Register, NetworkCode::FailCode);
    Launch();
    // The dialog must come without a Login being possible, as there is no account to log in to;
    // offline play remains the way into the lobby.
    ASSERT_TRUE(PumpUntil([this] { return ui_.IsActive(kConnectDialog); }, 3.0));
    EXPECT_FALSE(ui_.IsActive(kSpinner));
    EXPECT_EQ(ui_.Text(kConnectDialogText), KXConst::connectServerErrorInfo);

    ASSERT_TRUE(ui_.Click(kPlayOffline));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
}

TEST_F(LoginFlowTest, AFailedConnectOffersOfflinePlayAndRetryResumesTheLogin) {
    // The port is global state read when connecting, so it is changed before Launch and put back
    // before Retry, which then reaches the server.
    const int gamePort = AppConst::ServerPort;
    AppConst::ServerPort = kClosedPort;
    Launch();
    ASSERT_TRUE(PumpUntil([this] { return ui_.IsActive(kConnectDialog); }, 3.0));
    EXPECT_FALSE(ui_.IsActive(kSpinner));

    AppConst::ServerPort = gamePort;
    ASSERT_TRUE(ui_.Click(kRetry));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    EXPECT_TRUE(KXSwapValue::isPlayOnline);
    // One Register in total: the failed connect delivered none, and Retry resumed with the step
    // that was still due.
    EXPECT_EQ(SentTexts(NetMessage::Register).size(), 1U);
}

TEST_F(LoginFlowTest, RetryAfterADropWhileLoggingInReconnectsAndLogsIn) {
    // Keeps the login unanswered, so that the connection is lost while the client is still waiting
    // for the reply.
    SilenceReplies(NetMessage::Login, true);
    Launch();
    ASSERT_TRUE(PumpUntil([this] { return !SentTexts(NetMessage::Login).empty(); }, 2.0));
    const std::string gameId = game().FindAccount(DeviceId())->gameId;
    const auto limit = std::chrono::steady_clock::now() + kReplyLimit;
    // Closing succeeds only once the server has tied the connection to the account, which happens
    // while it handles the login, hence the repeated attempts.
    while (!game().CloseAccountConnection(gameId)) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the login was never handled";
        std::this_thread::yield();
    }
    ASSERT_TRUE(NetworkManager::WaitForQueuedMessage(kReplyLimit)) << "the loss is reported";
    ASSERT_TRUE(PumpUntil([this] { return ui_.IsActive(kConnectDialog); }, 1.0));

    // Replies must flow again before Retry is clicked, or the repeated login would hang like the
    // first.
    SilenceReplies(NetMessage::Login, false);
    ASSERT_TRUE(ui_.Click(kRetry));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    // One login was lost with the connection and one was sent by Retry.
    EXPECT_EQ(SentTexts(NetMessage::Login).size(), 2U);
    EXPECT_EQ(SentTexts(NetMessage::Register).size(), 1U) << "the account was registered before the drop";
    EXPECT_TRUE(KXSwapValue::isPlayOnline);
}

TEST_F(LoginFlowTest, OfflineFromTheDialogOpensTheLobbyOffline) {
    AppConst::ServerPort = kClosedPort;
    Launch();
    ASSERT_TRUE(PumpUntil([this] { return ui_.IsActive(kConnectDialog); }, 3.0));
    ASSERT_TRUE(ui_.Click(kPlayOffline));
    // The lobby delay counts from the click here, with the same number of frames as after a login
    // reply.
    PumpFrames(kLobbyFrame - 1);
    EXPECT_FALSE(ui_.Find(kLobby));
    PumpFrames(1);
    EXPECT_TRUE(LobbyOpen());
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
    EXPECT_EQ(LoginCount(), 1);
    EXPECT_FALSE(Record()) << "an offline start stores no login record";
}

TEST_F(LoginFlowTest, TheOfflineToggleStaysOnWithoutReachability) {
    // Without reachability the toggle can be turned on but not off; once reachability is back it
    // moves both ways.
    plat::InternetReachability::Set(false);
    Launch();
    Pump(kFrameSeconds);
    ASSERT_TRUE(ui_.Click(kOfflineToggle));
    EXPECT_TRUE(ui_.IsActive(kOfflineTick));
    ASSERT_TRUE(ui_.Click(kOfflineToggle));
    EXPECT_TRUE(ui_.IsActive(kOfflineTick)) << "no reachability: stays on";

    plat::InternetReachability::Set(true);
    ASSERT_TRUE(ui_.Click(kOfflineToggle));
    EXPECT_FALSE(ui_.IsActive(kOfflineTick));
    // Turned on again, since the guest login reads the toggle when its delay ends and this test
    // needs it to start offline.
    ASSERT_TRUE(ui_.Click(kOfflineToggle));

    // Offline at the guest login: the game starts without the server.
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    EXPECT_TRUE(SentTexts(NetMessage::Register).empty());
    EXPECT_FALSE(KXSwapValue::isPlayOnline);
}

TEST_F(LoginFlowTest, TheFirstLoginStepRunsOnTheSecondStartOnly) {
    for (const int startsBefore : {0, 1, 2}) {
        SCOPED_TRACE(startsBefore);
        // Seeds the start counter through the account store before the client exists, and closes
        // the store so that Launch opens it afresh. With 1 stored, the start counts as 2 and fills
        // firstLoginTime; with 0 or 2 it counts as 1 or 3 and the field stays empty.
        AccountDataManager::Init(DeviceId());
        AccountDataManager::SetInt("datakey_202", startsBefore, true);
        AccountDataManager::Close(true);
        Launch();
        Pump(kFrameSeconds);
        // An offline start keeps the server's documents out, so the seeded counter is the one the
        // start works with.
        ASSERT_TRUE(ui_.Click(kOfflineToggle));
        ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
        EXPECT_EQ(LoginCount(), startsBefore + 1);
        EXPECT_EQ(PlayerData::i()->firstLoginTime.empty(), startsBefore != 1);
        StopClient();
        WipeDataRoot();
    }
}

TEST_F(LoginFlowTest, PrivacyPolicyOpensThePrivacyPage) {
    Launch();
    Pump(kFrameSeconds);
    ASSERT_TRUE(ui_.Click("Canvas/UIRoot/GameResUpdateUI/Content/LoginButton/PrivatePolicy"));
    // Compares the whole list, so a second opened page would fail the test just as a wrong one
    // would.
    EXPECT_EQ(plat::UrlOpener::opened(), std::vector<std::string>{ProjectConstString::PrivacyPolicyUrl()});
}

} // namespace
} // namespace bingo::test
