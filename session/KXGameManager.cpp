/*
 * Brings the game session up, carries it over connection drops and takes it down again. OutInit
 * starts the subsystems and registers the handlers; Destroy undoes this, and OnChangeAcount then
 * drops the account's data, so that the next OutInit runs in full. A drop during online play
 * starts a reconnect, and the server's answer decides how both sides agree on the player being in
 * a room. _nowIsWaitReconnect marks a reconnect under way and loggingOut_ a forced logout, and
 * both decide what a connection change sets off.
 */
#include "session/KXGameManager.h"

#include "data/common/ToolsItem.h"
#include "data/config/KXConfig.h"
#include "data/config/KXConst.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/net/RounderDataChangeMsg.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/CacheDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "round/GameEffectManagerUICtrl.h"
#include "round/KXCommonFunction.h"
#include "session/GameResUpdateUICtrl.h"
#include "session/SessionHooks.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <vector>

namespace bingo {
namespace {

using BusHandler = MessageManger::Handler;
using ServerHandler = NetworkManager::StringAction;

std::optional<JsonObject> Reply(const std::string& data) {
    return MiniJsonExtensions::DecodeJson(data);
}

// Text that does not decode and a reply without "Code" both count as FailCode. A caller that has
// seen SuccessCode therefore knows that the reply holds an object and may dereference it.
int CodeOf(const std::optional<JsonObject>& reply) {
    return reply && reply->Contains("Code") ? MiniJsonExtensions::GetInt(reply, "Code")
                                            : NetworkCode::FailCode;
}

} // namespace

// These two handlers are kept apart from AddEvent because RemoveEvent must not take them away: an
// account change or a forced logout has to be heard even between Destroy and the next OutInit.
void KXGameManager::Init() {
    MessageManger::instance().AddEvent(ProjectMessage::OnChangeAcount,
                                       BusHandler::Bind<&KXGameManager::OnChangeAcountMessage>(*this));
    NetworkManager::instance().AddStringEvent(
        NetMessage::ForceOfflinePlayer, ServerHandler::Bind<&KXGameManager::OnForceOfflinePlayer>(*this));
}

void KXGameManager::OutInit() {
    // A repeated call, as when the lobby opens again, must not start the subsystems or register
    // the handlers twice. Destroy lowers the flag.
    if (_isInit) {
        return;
    }
    SessionHooks::instance().StartLogin();
    SessionHooks::tasks().OutInit();
    SessionHooks::friends().OutInit();
    SessionHooks::playerMessages().OutInit();
    SessionHooks::messageReceiver().OutInit();
    SessionHooks::dailySpin().Init();
    GameEffectManagerUICtrl::Init();
    SessionHooks::seasons().OutInit();
    // Registered before DoStartThing, which may send the reward request whose reply
    // OnGetFirstLoginReward has to receive.
    AddEvent();
    DoStartThing();
    _isInit = true;
    // A drop between the login and this lobby opening reached no one.
    if (KXSwapValue::isPlayOnline && !NetworkManager::connected()) {
        StartReconnect();
    }
}

void KXGameManager::AddEvent() {
    MessageManger& bus = MessageManger::instance();
    bus.AddEvent(ProjectMessage::OnNetConnectStateChange,
                 BusHandler::Bind<&KXGameManager::OnNetConnectStateChange>(*this));
    bus.AddEvent(ProjectMessage::PlayerFriendListUpdated,
                 BusHandler::Bind<&KXGameManager::OnPlayerFriendListUpdated>(*this));
    bus.AddEvent(ProjectMessage::OnConnectServerError,
                 BusHandler::Bind<&KXGameManager::OnConnectServerError>(*this));
    NetworkManager& net = NetworkManager::instance();
    net.AddStringEvent(NetMessage::RounderDataChange,
                       ServerHandler::Bind<&KXGameManager::OnRounderDataChange>(*this));
    net.AddStringEvent(NetMessage::ReConnectServer,
                       ServerHandler::Bind<&KXGameManager::OnReconnectServer>(*this));
    net.AddStringEvent(NetMessage::PlayerInOutRoom,
                       ServerHandler::Bind<&KXGameManager::PlayerInOutRoomMsg>(*this));
    net.AddStringEvent(NetMessage::GetFirstLoginReward,
                       ServerHandler::Bind<&KXGameManager::OnGetFirstLoginReward>(*this));
}

// Mirrors AddEvent entry for entry. A handler added there and not here would go on running after
// Destroy.
void KXGameManager::RemoveEvent() {
    MessageManger& bus = MessageManger::instance();
    bus.RemoveEvent(ProjectMessage::OnNetConnectStateChange,
                    BusHandler::Bind<&KXGameManager::OnNetConnectStateChange>(*this));
    bus.RemoveEvent(ProjectMessage::PlayerFriendListUpdated,
                    BusHandler::Bind<&KXGameManager::OnPlayerFriendListUpdated>(*this));
    bus.RemoveEvent(ProjectMessage::OnConnectServerError,
                    BusHandler::Bind<&KXGameManager::OnConnectServerError>(*this));
    NetworkManager& net = NetworkManager::instance();
    net.RemoveStringEvent(NetMessage::RounderDataChange,
                          ServerHandler::Bind<&KXGameManager::OnRounderDataChange>(*this));
    net.RemoveStringEvent(NetMessage::ReConnectServer,
                          ServerHandler::Bind<&KXGameManager::OnReconnectServer>(*this));
    net.RemoveStringEvent(NetMessage::PlayerInOutRoom,
                          ServerHandler::Bind<&KXGameManager::PlayerInOutRoomMsg>(*this));
    net.RemoveStringEvent(NetMessage::GetFirstLoginReward,
                          ServerHandler::Bind<&KXGameManager::OnGetFirstLoginReward>(*this));
}

// Runs in both modes: the reward request tests the mode itself, while the season refresh is held
// back here.
void KXGameManager::DoStartThing() {
    DoGetFirstLoginReward();
    SessionHooks::seasons().DoCheckOffLinePoint();
    if (KXSwapValue::isPlayOnline) {
        SessionHooks::seasons().SendUpdateSeasonDeatil();
    }
}

void KXGameManager::Destroy() {
    if (!_isInit) {
        return;
    }
    SessionHooks::tasks().RemoveEvent();
    SessionHooks::friends().Destroy();
    SessionHooks::playerMessages().Clearn();
    SessionHooks::messageReceiver().Clearn();
    SessionHooks::seasons().Destroy();
    RemoveEvent();
    // A reward still waiting for its reply is forgotten, so that it cannot be credited to the next
    // account.
    askedReward_.reset();
    _isInit = false;
}

void KXGameManager::OnClickOffline() {
    // The offline number caller stops before the round screen goes.
    MessageManger::SendMessage(ProjectMessage::QuitGameInToDating);
    // Both flags change before the lobby opens, so that the screen already finds offline play when
    // it reads them. The manager stays set up, as Destroy is not called.
    KXSwapValue::isPlayOnline = false;
    KXSwapValue::isGameIn = false;
    UIManager::instance().CloseAll();
    UIManager::instance().OpenUI(UITypeDefine::DatingUI);
}

void KXGameManager::OnChangeAcount() {
    // The handlers go first, so that no server message reaches them while the account's records
    // and stores are being closed below.
    Destroy();
    KXPlayer::Destroy(false);
    KXOther::Destroy(false);
    PlayerData::Destroy(false);
    AccountDataManager::Close(true);
    GameDataBaseManger::instance().Close();
    KXSwapValue::isPlayOnline = false;
    KXDataManager::ClearnToolsCache();
    CacheDataManager::instance().Clearn();
    // Ends the forced logout begun in OnForceOfflinePlayer. From here isPlayOnline, now false,
    // keeps a drop from starting a reconnect.
    loggingOut_ = false;
}

void KXGameManager::OnChangeAcountMessage(int /*id*/, const std::any& /*message*/) {
    OnChangeAcount();
}

void KXGameManager::OnForceOfflinePlayer(int /*id*/, const std::string& data) {
    if (CodeOf(Reply(data)) != NetworkCode::ServerNotifiCode) {
        return;
    }
    // Set before the tip appears, because the connection may drop while the player reads it, and
    // OnNetConnectStateChange would then reconnect the account being put out. Clearing the wait
    // flag likewise keeps a late connect error from opening the disconnect dialog.
    loggingOut_ = true;
    _nowIsWaitReconnect = false;
    // With another tip up this one cannot show; the account must leave this device all the same.
    if (!TipUIManagerCtrl::instance().ShowErrorTip(kForceOfflineTip, [this] { DoForceLogout(); })) {
        DoForceLogout();
    }
}

void KXGameManager::DoForceLogout() {
    // The teardown is asked for over the bus: OnChangeAcountMessage, registered in Init, passes it
    // to OnChangeAcount.
    MessageManger::SendMessage(ProjectMessage::OnChangeAcount);
    UIManager::instance().CloseAll();
    UIManager::instance().OpenUI(UITypeDefine::GameResUpdateUI, {}, [](const plat::Ref<plat::Node>& screen) {
        if (const auto login = screen ? screen->GetComponent<GameResUpdateUICtrl>() : nullptr) {
            // Otherwise the login screen could log the account that was just put out straight back
            // in.
            login->isAutoLogin = false;
        }
    });
}

// The message holds a bool, true for connected; another payload type makes any_cast throw. A loss
// starts a reconnect only in online play, with none under way and no forced logout pending. A
// connection counts only if a reconnect was waiting for it, so the first one at login passes
// through without effect.
void KXGameManager::OnNetConnectStateChange(int /*id*/, const std::any& message) {
    if (!std::any_cast<bool>(message)) {
        if (!_nowIsWaitReconnect && KXSwapValue::isPlayOnline && !loggingOut_) {
            StartReconnect();
        }
        return;
    }
    if (!_nowIsWaitReconnect) {
        return;
    }
    TipUIManagerCtrl::instance().ShowWait(false);
    _nowIsWaitReconnect = false;
    // Checked again, since the player may have gone offline or been put out while the connect was
    // running. The ids tell the server who is back, and its answer arrives in OnReconnectServer.
    if (KXSwapValue::isPlayOnline && !loggingOut_) {
        const std::shared_ptr<PlayerData> profile = PlayerData::i();
        const JsonObject body{{"UniqueId", profile->uniqueId}, {"GameId", profile->gameId}};
        NetworkManager::instance().SendStringMessage(NetMessage::ReConnectServer,
                                                     MiniJsonExtensions::ToJson(body));
        SessionHooks::seasons().SendUpdateSeasonDeatil();
    }
}

void KXGameManager::OnConnectServerError(int /*id*/, const std::any& /*message*/) {
    // Errors of a connect that this class did not start are left alone.
    if (_nowIsWaitReconnect) {
        ShowDisconnectError();
    }
}

void KXGameManager::OnPlayerFriendListUpdated(int /*id*/, const std::any& /*message*/) {}

void KXGameManager::StartReconnect() {
    // Raised before the connect is sent, so that a result finds the flag set; without it
    // OnNetConnectStateChange would ignore the new connection. No wait screen is shown here, only
    // on a retry by the player.
    _nowIsWaitReconnect = true;
    NetworkManager::instance().SendConnect();
}

void KXGameManager::ShowDisconnectError() {
    // With the flag down, further connect errors do not open the dialog a second time.
    _nowIsWaitReconnect = false;
    TipUIManagerCtrl::instance().ShowWait(false);
    const auto offline = [this] { OnClickOffline(); };
    // Only the first callback tries again; both others lead to offline play.
    TipUIManagerCtrl::instance().ShowNetDisconnect(
        std::string(KXConst::netDisconnectInfo), [this] { OnRetryReconnect(); }, offline, offline);
}

void KXGameManager::OnRetryReconnect() {
    // A connection the server no longer serves is dropped first, so that the reconnect runs again.
    if (NetworkManager::connected()) {
        NetworkManager::Close();
    }
    StartReconnect();
    TipUIManagerCtrl::instance().ShowWait(true, kReconnectWaitText);
}

// Settles the room state after a reconnect from two facts, the server's "Msg" and the local
// isGameIn. If both say in, the round is resumed; if only the server does, code 2 takes the player
// out; if only the client does, code 1 puts the player back in. If neither does, nothing is sent.
// A refusal opens the disconnect dialog although the connection stands, which is the case where
// OnRetryReconnect has to close it first.
void KXGameManager::OnReconnectServer(int /*id*/, const std::string& data) {
    const std::optional<JsonObject> reply = Reply(data);
    if (CodeOf(reply) != NetworkCode::SuccessCode) {
        ShowDisconnectError();
        return;
    }
    const bool serverInRoom = MiniJsonExtensions::GetBool(reply, "Msg", false);
    if (serverInRoom && KXSwapValue::isGameIn) {
        KXCommonFunction::SendInGameReconnectMsg();
    } else if (serverInRoom) {
        KXCommonFunction::SendInOutRoomMessage(2, false);
    } else if (KXSwapValue::isGameIn) {
        KXCommonFunction::SendInOutRoomMessage(1, true);
    }
}

// isGameIn follows the server's confirmation and not the request: 1 sets it, 2 clears it. A reply
// without "Msg" counts as 0 and changes nothing.
void KXGameManager::PlayerInOutRoomMsg(int /*id*/, const std::string& data) {
    const std::optional<JsonObject> reply = Reply(data);
    if (CodeOf(reply) != NetworkCode::SuccessCode) {
        return;
    }
    const int msg = reply->Contains("Msg") ? MiniJsonExtensions::GetInt(reply, "Msg") : 0;
    // Entering a room after a reconnect also has to ask for the running round; an ordinary entry
    // does not.
    if (msg == 1 && MiniJsonExtensions::GetBool(reply, "Reconnect", false)) {
        KXCommonFunction::SendInGameReconnectMsg();
    }
    if (msg == 1) {
        KXSwapValue::isGameIn = true;
    } else if (msg == 2) {
        KXSwapValue::isGameIn = false;
    }
}

void KXGameManager::OnRounderDataChange(int /*id*/, const std::string& data) {
    const std::optional<JsonObject> reply = Reply(data);
    if (!KXSwapValue::isPlayOnline || CodeOf(reply) != NetworkCode::ServerNotifiCode) {
        return;
    }
    // The nested object is written back to text and decoded into the typed record. A missing "Msg"
    // and one that does not decode both end in the warning below, with the counters left as they
    // were.
    const JsonObject* msg = MiniJsonExtensions::GetHashtable(reply, "Msg");
    const std::optional<RounderDataChangeMsg> counters =
        msg ? MiniJsonExtensions::NewDecodeJosn<RounderDataChangeMsg>(MiniJsonExtensions::ToJson(*msg))
            : std::nullopt;
    if (!counters) {
        Util::LogWarning("KXGameManager: round counters that do not read are ignored");
        return;
    }
    KXCommonFunction::UpdateRounderData(*counters);
}

void KXGameManager::DoGetFirstLoginReward() {
    // Offline the request would be dropped; the next online login asks again.
    if (!KXSwapValue::isPlayOnline || KXConfig::firstLoginReward.empty() || KXOther::i()->isGetFirstReward) {
        return;
    }
    const std::vector<ToolsItem>& rewards = KXConfig::firstLoginReward;
    // The result is used as an index, so the upper bound has to be exclusive: with 4 entries,
    // Random(0, 4) must give 0 to 3. The empty list was ruled out above.
    const ToolsItem& entry =
        rewards[static_cast<std::size_t>(Util::Random(0, static_cast<int>(rewards.size())))];
    ToolsItemDetail reward(KXCommonFunction::ToolsKeyToType(entry.type), entry.count);
    // A power reward gives only a number, so the powers are drawn now, from basic and super ones
    // together. Drawing before the request makes the server hear of the same powers that are
    // credited later.
    if (reward.type == ItemType::Power) {
        std::vector<ItemType> powers(KXConst::basicPower.begin(), KXConst::basicPower.end());
        powers.insert(powers.end(), KXConst::superPower.begin(), KXConst::superPower.end());
        reward.detail =
            MiniJsonExtensions::NewToJson(KXCommonFunction::RandomCreatePowers(powers, reward.count));
    }
    // Kept until the reply, because OnGetFirstLoginReward credits this copy and not anything the
    // reply contains.
    askedReward_ = reward;
    // The reward travels as JSON text inside the "Msg" string, and a power reward's detail is text
    // inside that again.
    const JsonObject body{{"Msg", MiniJsonExtensions::NewToJson(reward)}};
    NetworkManager::instance().SendStringMessage(NetMessage::GetFirstLoginReward,
                                                 MiniJsonExtensions::ToJson(body));
}

void KXGameManager::OnGetFirstLoginReward(int /*id*/, const std::string& data) {
    const int code = CodeOf(Reply(data));
    // This code sets the mark without crediting anything, so that later logins stop asking.
    if (code == NetworkCode::EmptyResultCode) {
        KXOther::i()->isGetFirstReward = true;
        KXOther::Save(true);
        return;
    }
    // Any other failure leaves the mark unset, and the next online start asks again. The mark also
    // keeps a second success from crediting twice.
    if (code != NetworkCode::SuccessCode || KXOther::i()->isGetFirstReward) {
        return;
    }
    // Credit and mark both come before the saves, so that the stored data holds the two together.
    // A success with no reward waiting still sets the mark. The wealth goes to the server last,
    // when it includes the reward.
    if (askedReward_) {
        CreditReward(*askedReward_);
        askedReward_.reset();
    }
    KXOther::i()->isGetFirstReward = true;
    PlayerData::Save(false);
    KXPlayer::Save(false);
    KXOther::Save(false);
    AccountDataManager::SaveData();
    KXSyncFunction::SendSyncWealth();
}

// For powers the amounts come from the stacks in detail, and reward.count is not used again. A
// detail that does not decode credits nothing.
void KXGameManager::CreditReward(const ToolsItemDetail& reward) {
    if (reward.type != ItemType::Power) {
        KXCommonFunction::ChangePlayerItemData(reward.type, reward.count, true, false);
        return;
    }
    const std::optional<std::vector<ToolsItem>> stacks =
        MiniJsonExtensions::NewDecodeJosn<std::vector<ToolsItem>>(reward.detail);
    if (stacks) {
        KXCommonFunction::ChangePowersCount(*stacks, true, false);
    }
}

} // namespace bingo
