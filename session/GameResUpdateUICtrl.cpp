/*
 * Runs the login screen from its start to the open lobby. Start tries the stored login record and
 * otherwise schedules a guest login; both open the account's storage, connect, pass the version
 * check and send a first request, whose reply leads on to DoStartGame. Offline play skips the
 * connection and goes there directly. Each request is kept in lastRequest_ and the kind of login
 * in interrupted_, so that a Retry can resend the one or run the other again.
 */
#include "session/GameResUpdateUICtrl.h"

#include "data/config/KXConst.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/UserIdRule.h"
#include "framework/GamePlayPosManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstString.h"
#include "framework/ProjectConstValue.h"
#include "framework/ProjectMessage.h"
#include "framework/SDKManager.h"
#include "framework/SampleDataKey.h"
#include "framework/SchudleManger.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/core/Delegate.h"
#include "platform/device/InternetReachability.h"
#include "platform/device/UrlOpener.h"
#include "platform/io/PreferenceStore.h"
#include "round/KXCommonFunction.h"
#include "services/AdsSuperManager.h"
#include "session/QuitUICtrl.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <memory>
#include <utility>

namespace bingo {
namespace {

constexpr const char* kAutoLoginWaitText = "Logining...";
constexpr const char* kGuestLoginWaitText = "logging...";
constexpr const char* kReconnectWaitText = "Reconnect Server...";
constexpr int kGuestUserType = 1;
constexpr int kFirstHeadPic = 1;
// An exclusive end: the digit drawn runs from 1 to 4.
constexpr int kHeadPicEnd = 5;
// The login count read at the start that runs the first-login step: the account's second start here.
constexpr int kFirstLoginThingCount = 1;

// The stored login record; none when it is missing or not a JSON object.
std::optional<JsonObject> LoginRecord() {
    const std::string text = plat::PreferenceStore::Shared().GetString(SampleDataKey::lastLoginInfoKey);
    return text.empty() ? std::nullopt : MiniJsonExtensions::DecodeJson(text);
}

std::string RecordText(const std::optional<JsonObject>& record, std::string_view key) {
    return MiniJsonExtensions::GetString(record, key).ValueOr("");
}

} // namespace

std::function<void()> GameResUpdateUICtrl::WhileAlive(void (GameResUpdateUICtrl::*member)()) {
    // The Ref is tested when the callback runs, not when it is made, because a dialog button can
    // be pressed after the screen is gone.
    const plat::Ref<GameResUpdateUICtrl> self(
        std::static_pointer_cast<GameResUpdateUICtrl>(shared_from_this()));
    return [self, member] {
        if (self) {
            ((*self).*member)();
        }
    };
}

void GameResUpdateUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    instance =
        plat::Ref<GameResUpdateUICtrl>(std::static_pointer_cast<GameResUpdateUICtrl>(shared_from_this()));
    RegistEvent();
}

void GameResUpdateUICtrl::Start() {
    KXCommonFunction::PlayMusic(kBackgroundMusic, false);
    ProjectCommonFunction::UpdateTogleButton(_playOffLineMode, _isOfflineMode);
    // The guest login reads _isOfflineMode when it runs, so a tap on the offline switch within the
    // half second still decides whether it connects.
    if (!DoAutoLogin()) {
        SchudleManger::instance().Schudle(
            SchudleManger::Action::Bind<&GameResUpdateUICtrl::OnGustLoginClick>(*this),
            kGuestLoginDelaySeconds, plat::Ref<plat::Object>(node()));
    }
    _fBLogin->node()->SetActive(false);
    _gustLogin->node()->SetActive(false);
    _playOffLineMode->node()->SetActive(true);
    _privatePolicy->node()->SetActive(true);
}

void GameResUpdateUICtrl::OnDestroy() {
    RemoveEvents();
    // A newer login screen may already have put itself here in its Awake, so only this screen's
    // own entry is cleared.
    if (instance.TryGet() == this) {
        instance = {};
    }
}

// Every handler added here is removed in RemoveEvents with the same key and method. Change the two
// lists together, or a handler stays bound to a destroyed screen.
void GameResUpdateUICtrl::RegistEvent() {
    MessageManger& bus = MessageManger::instance();
    bus.AddEvent(ProjectMessage::OnNetConnectStateChange,
                 MessageManger::Handler::Bind<&GameResUpdateUICtrl::OnNetConnectStateChange>(*this));
    bus.AddEvent(ProjectMessage::OnConnectServerError,
                 MessageManger::Handler::Bind<&GameResUpdateUICtrl::OnConnectServerError>(*this));
    NetworkManager& net = NetworkManager::instance();
    net.AddStringEvent(
        NetMessage::Register,
        NetworkManager::StringAction::Bind<&GameResUpdateUICtrl::OnReceiveReisterMessage>(*this));
    net.AddStringEvent(NetMessage::Login,
                       NetworkManager::StringAction::Bind<&GameResUpdateUICtrl::OnReciveLoginMessage>(*this));
    net.AddStringEvent(NetMessage::CopyDataGustToFB,
                       NetworkManager::StringAction::Bind<&GameResUpdateUICtrl::OnCopyDataGustToFB>(*this));
    GamePlayPosManager::instance().onAnglePress.AddListener(
        GamePlayPosManager::Listener::Bind<&GameResUpdateUICtrl::OnClickBack>(*this));
}

void GameResUpdateUICtrl::RemoveEvents() {
    MessageManger& bus = MessageManger::instance();
    bus.RemoveEvent(ProjectMessage::OnNetConnectStateChange,
                    MessageManger::Handler::Bind<&GameResUpdateUICtrl::OnNetConnectStateChange>(*this));
    bus.RemoveEvent(ProjectMessage::OnConnectServerError,
                    MessageManger::Handler::Bind<&GameResUpdateUICtrl::OnConnectServerError>(*this));
    NetworkManager& net = NetworkManager::instance();
    net.RemoveStringEvent(
        NetMessage::Register,
        NetworkManager::StringAction::Bind<&GameResUpdateUICtrl::OnReceiveReisterMessage>(*this));
    net.RemoveStringEvent(
        NetMessage::Login,
        NetworkManager::StringAction::Bind<&GameResUpdateUICtrl::OnReciveLoginMessage>(*this));
    net.RemoveStringEvent(
        NetMessage::CopyDataGustToFB,
        NetworkManager::StringAction::Bind<&GameResUpdateUICtrl::OnCopyDataGustToFB>(*this));
    GamePlayPosManager::instance().onAnglePress.RemoveListener(
        GamePlayPosManager::Listener::Bind<&GameResUpdateUICtrl::OnClickBack>(*this));
}

// True means the login has been started, not that it succeeded; false makes Start fall back to the
// guest login.
bool GameResUpdateUICtrl::DoAutoLogin() {
    if (!isAutoLogin) {
        return false;
    }
    const std::optional<JsonObject> record = LoginRecord();
    if (!record || RecordText(record, "gameId").empty()) {
        return false;
    }
    // Storage opens before the connection, because the login request reads the version from the
    // profile.
    if (!InitDataManager(RecordText(record, "uniqueId"))) {
        return false;
    }
    TipUIManagerCtrl::instance().ShowWait(true, kAutoLoginWaitText);
    ConnectAndLogin(LoginKind::Automatic);
    return true;
}

void GameResUpdateUICtrl::OnGustLoginClick() {
    // Locked for one second so that a double tap starts one login. The unlock is scheduled before
    // the early returns, so the button comes back on those paths too.
    _gustLogin->SetInteractable(false);
    SchudleManger::instance().Schudle(
        SchudleManger::Action::Bind<&GameResUpdateUICtrl::UnlockGuestButton>(*this), kGuestButtonLockSeconds,
        plat::Ref<plat::Object>(node()));
    guestUniqueId_ = GetUniquedID();
    if (!InitDataManager(guestUniqueId_)) {
        return;
    }
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    // Filled only when empty, so a returning player keeps the name and picture, and before
    // connecting, because a registration sends both.
    if (profile->name.empty()) {
        profile->name = PlayerDataManager::GetPlayerName();
    }
    if (profile->headPicPath.empty()) {
        profile->headPicPath = RandLocalHeadPic();
    }
    if (_isOfflineMode) {
        KXSwapValue::isPlayOnline = false;
        DoStartGame();
        return;
    }
    TipUIManagerCtrl::instance().ShowWait(true, kGuestLoginWaitText);
    ConnectAndLogin(LoginKind::Guest);
}

void GameResUpdateUICtrl::UnlockGuestButton() {
    _gustLogin->SetInteractable(true);
}

std::string GameResUpdateUICtrl::GetUniquedID() {
    // The stored record wins over the device id, so a guest login goes on with the account last
    // logged in here.
    const std::optional<JsonObject> record = LoginRecord();
    return record ? RecordText(record, "uniqueId") : SDKManager::instance().GetMacAddr();
}

bool GameResUpdateUICtrl::InitDataManager(std::string_view uniqueId) {
    if (!UserIdRule::IsSafe(uniqueId)) {
        Util::LogError("GameResUpdateUICtrl: the account id names no safe folder; the login is refused");
        return false;
    }
    AccountDataManager::Init(uniqueId);
    GameDataBaseManger::instance().Init(uniqueId);
    // The account store alone decides the result.
    return AccountDataManager::isInit();
}

std::string GameResUpdateUICtrl::RandLocalHeadPic() {
    return std::string(ProjectConstValue::localHeadPic) +
           std::to_string(Util::Random(kFirstHeadPic, kHeadPicEnd));
}

void GameResUpdateUICtrl::OnPlayOffLineModeClick() {
    // Going offline is always allowed, going back online only with a network. The switch is
    // redrawn either way, so it keeps showing offline when the change is refused.
    if (_isOfflineMode) {
        if (plat::InternetReachability::IsReachable()) {
            _isOfflineMode = false;
        }
    } else {
        _isOfflineMode = true;
    }
    ProjectCommonFunction::UpdateTogleButton(_playOffLineMode, _isOfflineMode);
}

void GameResUpdateUICtrl::OnPrivatePolicyClick() {
    plat::UrlOpener::Open(ProjectConstString::PrivacyPolicyUrl());
}

void GameResUpdateUICtrl::ConnectAndLogin(LoginKind kind) {
    // Set before connecting, so that a Retry after a failed connection knows which login to
    // resume.
    interrupted_ = kind;
    const plat::Ref<GameResUpdateUICtrl> self(
        std::static_pointer_cast<GameResUpdateUICtrl>(shared_from_this()));
    NetworkManager::instance().SendConnect(NetworkManager::ConnectFinish([self, kind](bool ok) {
        if (!self) {
            return;
        }
        if (!ok) {
            TipUIManagerCtrl::instance().ShowWait(false);
            return;
        }
        self->OnLoginConnected(kind);
    }));
}

void GameResUpdateUICtrl::OnLoginConnected(LoginKind kind) {
    const plat::Ref<GameResUpdateUICtrl> self(
        std::static_pointer_cast<GameResUpdateUICtrl>(shared_from_this()));
    // A Retry that has to reconnect comes through here too, so the version is checked again. The
    // request waits until the check calls back.
    KXCommonFunction::CheckVesion([self, kind] {
        if (self) {
            self->SendFirstRequest(kind);
        }
    });
}

void GameResUpdateUICtrl::SendFirstRequest(LoginKind kind) {
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    // An empty gameId means that the guest is not registered yet. Once a registration has filled
    // it in, a Retry over a new connection logs in instead of registering again.
    if (kind == LoginKind::Guest && profile->gameId.empty()) {
        SendRegister(kGuestUserType, guestUniqueId_);
        return;
    }
    if (kind == LoginKind::Automatic) {
        // The record names the account; the profile of a store opened under it may not yet.
        const std::optional<JsonObject> record = LoginRecord();
        // The ids are copied from the record now, while the version is read at each send, so a
        // resend carries the version of that moment.
        lastRequest_ = [uniqueId = RecordText(record, "uniqueId"), gameId = RecordText(record, "gameId")] {
            KXCommonFunction::SendLoginMessage(uniqueId, gameId, PlayerData::i()->version);
        };
        lastRequest_();
        return;
    }
    SendLogin();
}

void GameResUpdateUICtrl::SendRegister(int userType, const std::string& uniqueId) {
    // Read by OnReciveLoginMessage: a login refused after this opens the dialog instead of
    // registering again.
    hasRegistered_ = true;
    // The arguments are captured by value for a later resend; the profile is fetched at each send,
    // because a sync or a data copy can replace the object.
    lastRequest_ = [userType, uniqueId] {
        const std::shared_ptr<PlayerData> profile = PlayerData::i();
        KXCommonFunction::SendReisterMessage(userType, uniqueId, profile->name, profile->headPicPath,
                                             profile->eamil);
    };
    lastRequest_();
}

void GameResUpdateUICtrl::SendLogin() {
    // Captures nothing, so a resend also takes the ids and version the profile has at that moment.
    lastRequest_ = [] {
        const std::shared_ptr<PlayerData> profile = PlayerData::i();
        KXCommonFunction::SendLoginMessage(profile->uniqueId, profile->gameId, profile->version);
    };
    lastRequest_();
}

void GameResUpdateUICtrl::DoStartGame() {
    // The login reply, the offline guest login and the dialog's offline choice all lead here; a
    // second call would count the login twice and open the lobby again.
    if (isGameStarted_) {
        return;
    }
    isGameStarted_ = true;
    // A count of 0 skips the step and becomes 1; the next start reads 1, runs the step and leaves
    // 2. The test therefore comes before the raise, and the save after it.
    if (PlayerDataManager::loginTimes() == kFirstLoginThingCount) {
        PlayerDataManager::DoFirstLoginThing();
    }
    PlayerDataManager::loginTimes(PlayerDataManager::loginTimes() + 1);
    PlayerData::Save(true);
    // With an interstitial ad loaded the lobby opens at once, otherwise after 3.8 seconds.
    if (AdsSuperManager::instance().InterAdIsLoad()) {
        OpenDating();
        return;
    }
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&GameResUpdateUICtrl::OpenDating>(*this),
                                      kOpenLobbySeconds, plat::Ref<plat::Object>(node()));
}

void GameResUpdateUICtrl::OpenDating() {
    // This screen closes only in the callback, so it stays up until the lobby is there. The
    // callback captures nothing and does not depend on the screen it closes.
    UIManager::instance().OpenUI(UITypeDefine::DatingUI, {}, [](const plat::Ref<plat::Node>& /*lobby*/) {
        TipUIManagerCtrl::instance().ShowWait(false);
        UIManager::instance().Close(UITypeDefine::GameResUpdateUI);
    });
}

void GameResUpdateUICtrl::OnNetConnectStateChange(int /*id*/, const std::any& message) {
    // The message must hold a bool: this form of any_cast throws std::bad_any_cast for anything
    // else. A regained connection takes the wait down only after a Retry.
    if (std::any_cast<bool>(message)) {
        if (_isWaitReconnect) {
            TipUIManagerCtrl::instance().ShowWait(false);
        }
        return;
    }
    if (_canShowDisconnectTip) {
        ShowDisconnectError();
    }
}

void GameResUpdateUICtrl::OnConnectServerError(int /*id*/, const std::any& /*message*/) {
    ShowDisconnectError();
}

void GameResUpdateUICtrl::ShowDisconnectError() {
    // Once logged in the lobby is on its way and the session manager watches the connection.
    if (isLoggedIn_) {
        return;
    }
    // Cleared along with the wait, so that a later connection message does not count as the answer
    // to an earlier Retry.
    _isWaitReconnect = false;
    TipUIManagerCtrl::instance().ShowWait(false);
    TipUIManagerCtrl::instance().ShowNetDisconnect(std::string(KXConst::connectServerErrorInfo),
                                                   WhileAlive(&GameResUpdateUICtrl::OnRetry),
                                                   WhileAlive(&GameResUpdateUICtrl::OnPlayOffline));
}

void GameResUpdateUICtrl::OnRetry() {
    _isWaitReconnect = true;
    // While still connected, only the last request is repeated, without a new version check. It is
    // tested first because calling an empty std::function throws.
    if (NetworkManager::connected()) {
        TipUIManagerCtrl::instance().ShowWait(true, kReconnectWaitText);
        if (lastRequest_) {
            lastRequest_();
        }
        return;
    }
    // Copied so that the callback resumes the login that was under way at the press; with None it
    // connects and sends nothing.
    const LoginKind interrupted = interrupted_;
    const plat::Ref<GameResUpdateUICtrl> self(
        std::static_pointer_cast<GameResUpdateUICtrl>(shared_from_this()));
    NetworkManager::instance().SendConnect(NetworkManager::ConnectFinish([self, interrupted](bool ok) {
        if (self && ok && interrupted != LoginKind::None) {
            self->OnLoginConnected(interrupted);
        }
    }));
    TipUIManagerCtrl::instance().ShowWait(true, kReconnectWaitText);
}

void GameResUpdateUICtrl::OnPlayOffline() {
    // SaveLoginMessage is not called on this path, so the stored login record stays as it was.
    KXSwapValue::isPlayOnline = false;
    DoStartGame();
}

void GameResUpdateUICtrl::OnClickBack() {
    // The callback uses nothing of this screen, so it needs no check that the screen still exists.
    QuitUICtrl::OpenUI([](bool isYes) {
        if (isYes) {
            SDKManager::instance().QuitGame();
        }
    });
}

} // namespace bingo
