/*
 * Runs the lobby from opening to teardown. Start resets the round state, subscribes to messages,
 * prepares the video offer and any refund, then asks for an interstitial and for privacy
 * acceptance, which schedules CheckThings and its chain of pop-ups. Choosing an open level leads
 * straight to the room when offline; online it goes through PlayerInOutRoomMsg and
 * GetRounderAllInfo, linked by _isWaitJoinRoom. The video count lives in account storage and
 * drives both the limit and the next reward. RegistEvent binds this object directly, so OnDestroy
 * must undo it.
 */
#include "session/DatingUICtrl.h"

#include "data/config/KXConfig.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/AppConfigs.h"
#include "framework/GamePlayPosManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectConfig.h"
#include "framework/ProjectMessage.h"
#include "framework/SchudleManger.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/core/Delegate.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "platform/ui/Button.h"
#include "round/GameEffectManagerUICtrl.h"
#include "round/KXCommonFunction.h"
#include "services/AdsSuperManager.h"
#include "services/StoreInAppPurchManager.h"
#include "session/GetBingoPlayerManager.h"
#include "session/KXGameManager.h"
#include "session/LevelSelectCtrl.h"
#include "session/QuitUICtrl.h"
#include "session/SessionHooks.h"
#include "session/TopBarCtrl.h"
#include "session/WelcomeUICtrl.h"
#include "toolkit/DTTAttach.h"
#include "toolkit/SceneExtention.h"
#include "toolkit/SoundType.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>

namespace bingo {
namespace {

using FriendsBinders = DTTAttach<std::shared_ptr<DaTingUICtrl_Base::OtherPartFriends_IC>>;

// Type 1 answers an in-room state request: no room opens on it.
constexpr int kInRoomStateType = 1;

std::string VideoRewardText(const ToolsItem& item) {
    const std::string typeName = item.type.IsNull() ? std::string() : item.type.Value();
    return "View an ad earn " + std::to_string(item.count) + " " + typeName + (item.count >= 2 ? "s" : "");
}

// Splits the time so that 3725 gives 01:02:05. Hours are not carried into days: 90000 gives
// 25:00:00.
std::string TournamentTimeText(std::int64_t seconds) {
    constexpr std::int64_t kSecondsPerHour = 3600;
    constexpr std::int64_t kSecondsPerMinute = 60;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / kSecondsPerHour),
                  static_cast<long long>(seconds % kSecondsPerHour / kSecondsPerMinute),
                  static_cast<long long>(seconds % kSecondsPerMinute));
    return text.data();
}

// Pays a confirmed refund while its event is still pending: never lost, never paid twice. The removal and
// the credits of one frame make one write of the account file.
void PayBetBack(std::int32_t eventId, std::int32_t gems, bool autoDaub, bool hint) {
    CanSaveEventManager& events = CanSaveEventManager::instance();
    const auto& pending = events.saveEventList();
    // The confirmation can come long after the event was read, so its id is looked up again.
    if (std::none_of(pending.begin(), pending.end(),
                     [eventId](const auto& item) { return item.id == eventId; })) {
        return;
    }
    events.RemoveEvent(eventId, true);
    PlayerDataManager::ChangeDiamon(gems, true, true);
    if (hint) {
        KXDataManager::ChangeToolsCount(ItemType::HitNumber, 1, true);
    }
    if (autoDaub) {
        PlayerDataManager::ChangeCoin(DatingUICtrl::kBetBackAutoDaubCoins, true, true);
    }
    KXSyncFunction::SendSyncWealth();
}

// The lobby behind a weak handle, while it lives: callbacks held by its own carousel or its pop-ups keep it
// weakly, so that they make no ownership cycle.
plat::Ref<DatingUICtrl> Alive(const std::weak_ptr<DatingUICtrl>& lobby) {
    return plat::Ref<DatingUICtrl>(lobby.lock());
}

std::optional<JsonObject> Reply(const std::string& text) {
    return MiniJsonExtensions::DecodeJson(text);
}

} // namespace

// shared_from_this throws unless a shared_ptr already owns the lobby, so this must not be called
// from a constructor.
std::weak_ptr<DatingUICtrl> DatingUICtrl::WeakSelf() {
    return std::static_pointer_cast<DatingUICtrl>(shared_from_this());
}

void DatingUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    TopBarCtrl::AttachTo(node()->Find("TopBarPos"));
    // For a player without ad removal the cover stays up until the interstitial continuation in
    // Start hides it.
    if (const auto mask = node()->Find("Mask")) {
        mask->SetActive(!PlayerData::i()->playerBuyRemoveAd);
    }
    otherPartEarn_IC = std::make_shared<OtherPartEarn_IC>(_otherPartEarn);
    _otherPartEarn->GetComponent<plat::ui::Button>()->onClick().AddListener(
        plat::Delegate<void()>::Bind<&DatingUICtrl::OnOtherPartEarnClick>(*this));
    _otherPartFriends->GetComponent<plat::ui::Button>()->onClick().AddListener(
        plat::Delegate<void()>::Bind<&DatingUICtrl::OnOtherPartFriendsClick>(*this));
}

// InitUI has to run before SetVideoReward: it lets an expired video window clear the count from
// which the reward is picked.
void DatingUICtrl::Start() {
    KXSwapValue::isGameIn = false;
    KXGameManager::instance().OutInit();
    StoreInAppPurchManager::instance().Init();
    RegistEvent();
    _levelCtrl = _levelSelect->GetComponent<LevelSelectCtrl>();
    if (_levelCtrl) {
        _levelCtrl->onSelectLevel = [lobby = WeakSelf()](const GameLevelConfig& config) {
            if (const auto self = Alive(lobby)) {
                self->OnSelectLevel(config);
            }
        };
    }
    InitUI();
    // Captures the mask node rather than the lobby. ShowInterAd runs this at once when it shows no
    // ad, so the cover is lifted in either case.
    AdsSuperManager::instance().ShowInterAd([mask = node()->Find("Mask")] {
        if (mask) {
            mask->SetActive(false);
        }
    });
    // A refusal quits even if the lobby is gone; acceptance goes on only while it lives.
    WelcomeUICtrl::Show([lobby = WeakSelf()](bool accepted) {
        if (!accepted) {
            QuitUICtrl::SaveAndQuit();
        } else if (const auto self = Alive(lobby)) {
            self->OnPrivacyAccepted();
        }
    });
    SetVideoReward();
}

// The pop-ups wait half a second. The node is passed as owner because the scheduled call binds
// this object without keeping it alive.
void DatingUICtrl::OnPrivacyAccepted() {
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&DatingUICtrl::CheckThings>(*this),
                                      kCheckThingsDelaySeconds, plat::Ref<plat::Object>(node()));
}

// Polled each frame because a video becomes ready some time after LoadVideoAD. At the limit this
// stops touching the button, which then keeps the hidden state given by InitAd or by the click.
// The window's age is checked in InitAd, not here.
void DatingUICtrl::Update() {
    if (AccountDataManager::GetInt(kVideoCountKey, 0) < ProjectConfig::watchVideoCanTimes) {
        _otherPartEarn->SetActive(CheckCanWatchVideo());
    }
}

void DatingUICtrl::OnDestroy() {
    RemoveEvent();
    otherPartEarn_IC.reset();
    FriendsBinders::Separate(_otherPartFriends);
}

// Each subscription here has its twin in RemoveEvent, bound to the same method and object; a new
// one must be added to both.
void DatingUICtrl::RegistEvent() {
    MessageManger::instance().AddEvent(
        ProjectMessage::PlayerReceiveMessage,
        MessageManger::Handler::Bind<&DatingUICtrl::OnPlayerReceiveMessage>(*this));
    NetworkManager& net = NetworkManager::instance();
    net.AddStringEvent(NetMessage::PlayerInOutRoom,
                       NetworkManager::StringAction::Bind<&DatingUICtrl::PlayerInOutRoomMsg>(*this));
    net.AddStringEvent(NetMessage::GetRounderAllInfo,
                       NetworkManager::StringAction::Bind<&DatingUICtrl::GetRounderAllInfo>(*this));
    GamePlayPosManager::instance().onAnglePress.AddListener(
        GamePlayPosManager::Listener::Bind<&DatingUICtrl::OnClickBack>(*this));
    SessionHooks::tournamentClock().AddTimeUpdate(
        TournamentClockHooks::Listener::Bind<&DatingUICtrl::OnTournamentTimeUpdate>(*this));
}

void DatingUICtrl::RemoveEvent() {
    MessageManger::instance().RemoveEvent(
        ProjectMessage::PlayerReceiveMessage,
        MessageManger::Handler::Bind<&DatingUICtrl::OnPlayerReceiveMessage>(*this));
    NetworkManager& net = NetworkManager::instance();
    net.RemoveStringEvent(NetMessage::PlayerInOutRoom,
                          NetworkManager::StringAction::Bind<&DatingUICtrl::PlayerInOutRoomMsg>(*this));
    net.RemoveStringEvent(NetMessage::GetRounderAllInfo,
                          NetworkManager::StringAction::Bind<&DatingUICtrl::GetRounderAllInfo>(*this));
    GamePlayPosManager::instance().onAnglePress.RemoveListener(
        GamePlayPosManager::Listener::Bind<&DatingUICtrl::OnClickBack>(*this));
    SessionHooks::tournamentClock().RemoveTimeUpdate(
        TournamentClockHooks::Listener::Bind<&DatingUICtrl::OnTournamentTimeUpdate>(*this));
}

void DatingUICtrl::InitUI() {
    InitAd();
    CheckAndBetBack();
    FriendsBinders::Attach(_otherPartFriends, std::make_shared<OtherPartFriends_IC>(_otherPartFriends));
}

void DatingUICtrl::InitAd() {
    // Update shows the button again only below the limit, so this is what keeps it hidden when the
    // lobby opens with the limit reached.
    _otherPartEarn->SetActive(false);
    // The window ends kVideoWindowSeconds after its first video: the count starts again.
    static_cast<void>(AccountDataManager::CheckIsOutTime(kVideoCountKey, kVideoWindowSeconds, true, false));
    if (!AdsSuperManager::instance().VideoAdIsLoadOk()) {
        AdsSuperManager::instance().LoadVideoAD();
    }
}

// Reads the amounts from the event's JSON and lists them on a reward tip; nothing is paid until
// the tip's callback runs PayBetBack. With b 30 and a true, the tip shows 1000 coins, then 30
// diamonds. Without an effects manager it returns and the event stays pending.
void DatingUICtrl::CheckAndBetBack() {
    const std::optional<CanSaveEventItem> event =
        CanSaveEventManager::instance().GetEvent(kBetBackEventType, false, false);
    const plat::Ref<GameEffectManagerUICtrl> effects = GameEffectManagerUICtrl::instance();
    if (!event || !effects) {
        return;
    }
    const std::optional<JsonObject> data = MiniJsonExtensions::DecodeJson(event->data);
    // A negative stored amount would turn the refund into a charge, so it is raised to 0.
    const std::int32_t gems = std::max(MiniJsonExtensions::GetInt(data, "b"), 0);
    const bool autoDaub = MiniJsonExtensions::GetBool(data, "a", false);
    const bool hint = MiniJsonExtensions::GetBool(data, "h", false);
    std::vector<ToolsItem> rewards;
    if (autoDaub) {
        rewards.emplace_back(ItemType::Coin, kBetBackAutoDaubCoins);
    }
    rewards.emplace_back(ItemType::Diamond, gems);
    if (hint) {
        rewards.emplace_back(ItemType::HitNumber, 1);
    }
    // A tip refused (one shows already) or never confirmed leaves the event for the next opening.
    effects->ShowRewardTip(kRefundTitle, kRefundTip, rewards,
                           [id = event->id, gems, autoDaub, hint] { PayBetBack(id, gems, autoDaub, hint); });
}

// Walks the reward list as videos are watched and starts over at its end: with 3 rewards, a count
// of 4 gives 4 % 3, index 1. The list must not be empty, since a remainder by zero is undefined.
void DatingUICtrl::SetVideoReward() {
    const std::vector<ToolsItem>& rewards = KXConfig::watchVideoRewards;
    // Clamped before the cast, because a negative count would become a huge unsigned number.
    const auto count = static_cast<std::size_t>(std::max(AccountDataManager::GetInt(kVideoCountKey, 0), 0));
    currentRewardItem = rewards[count % rewards.size()];
    otherPartEarn_IC->earnRewardText->SetText(VideoRewardText(currentRewardItem));
}

bool DatingUICtrl::CheckCanWatchVideo() const {
    return AdsSuperManager::instance().VideoAdIsLoadOk();
}

void DatingUICtrl::OnOtherPartEarnClick() {
    _otherPartEarn->SetActive(false);
    KXCommonFunction::PlayMusic(SoundType::background, true);
    AdsSuperManager::instance().PlayVideoAD([lobby = WeakSelf()](bool rewarded) {
        // Stands before the lobby check, so this music call is made even when the lobby closed
        // during the video.
        KXCommonFunction::PlayMusic(SoundType::background, false);
        if (const auto self = Alive(lobby)) {
            self->OnVideoOver(rewarded);
        }
    });
}

// A video without a reward is neither paid nor counted. Otherwise the order matters: the item the
// button announced is paid before SetVideoReward replaces it, and the count is raised before
// SetVideoReward reads it.
void DatingUICtrl::OnVideoOver(bool rewarded) {
    if (!rewarded) {
        return;
    }
    DoWatchVideoReward(currentRewardItem);
    AccountDataManager::SetInt(kVideoCountKey, AccountDataManager::GetInt(kVideoCountKey, 0) + 1, true);
    SetVideoReward();
    AdsSuperManager::instance().LoadVideoAD();
}

void DatingUICtrl::DoWatchVideoReward(const ToolsItem& item) {
    KXCommonFunction::ChangePlayerItemDataFlyObj(KXCommonFunction::ToolsKeyToType(item.type), item.count,
                                                 _otherPartEarn->position(),
                                                 [] { KXSyncFunction::SendSyncWealth(); });
}

// The unlock level itself is enough: a level with unLockLevel 5 opens at player level 5.
// AppConfigs::IsOpenLevel overrides the check.
bool DatingUICtrl::CheckLevelIsOpen(const GameLevelConfig& config) {
    return AppConfigs::IsOpenLevel || PlayerData::i()->playerLevel >= config.unLockLevel;
}

// A locked level is ignored without a message. The level is stored before the branch because the
// room's Start reads nowRounderPlayLevel to find its config. Online, this only asks for a seat and
// shows the wait; the replies open the room.
void DatingUICtrl::OnSelectLevel(const GameLevelConfig& config) {
    if (!CheckLevelIsOpen(config)) {
        return;
    }
    KXSwapValue::nowRounderPlayLevel = config.level;
    if (!KXSwapValue::isPlayOnline) {
        OpenReadingUI();
        return;
    }
    KXCommonFunction::SendInOutRoomMessage(1, false);
    TipUIManagerCtrl::instance().ShowWait(true, kJoinRoomWaitText, {}, kJoinRoomWaitSeconds);
}

void DatingUICtrl::OpenReadingUI() {
    // The lobby is closed from the open callback, not right after the request, so it stays until
    // the room screen is there.
    UIManager::instance().OpenUI(UITypeDefine::GameReadingUI, {}, [](const plat::Ref<plat::Node>& /*room*/) {
        UIManager::instance().Close(UITypeDefine::DatingUI);
    });
}

// First half of joining online. A failed code takes the wait down and leaves the player in the
// lobby; a success whose Msg is not 1 is ignored, with the wait untouched.
void DatingUICtrl::PlayerInOutRoomMsg(int /*id*/, const std::string& text) {
    const std::optional<JsonObject> reply = Reply(text);
    if (MiniJsonExtensions::GetInt(reply, "Code") != NetworkCode::SuccessCode) {
        TipUIManagerCtrl::instance().ShowWait(false);
        return;
    }
    if (MiniJsonExtensions::GetInt(reply, "Msg") != 1) {
        return;
    }
    // Set before the request goes out, so the state reply knows that a room is to be opened.
    _isWaitJoinRoom = true;
    GetBingoPlayerManager::instance().UpdateBingoUserList();
    NetworkManager::instance().SendStringMessage(NetMessage::GetRounderAllInfo, "");
}

// Second half of joining online. It also takes state replies that no join is waiting for: those
// refresh nowRounderData but open no room.
void DatingUICtrl::GetRounderAllInfo(int /*id*/, const std::string& text) {
    if (!KXSwapValue::isPlayOnline) {
        return;
    }
    const std::optional<JsonObject> reply = Reply(text);
    const bool wasWaiting = _isWaitJoinRoom;
    if (wasWaiting) {
        // Cleared by the first reply, even a failed one, so a later reply cannot open the room on
        // its own.
        _isWaitJoinRoom = false;
        TipUIManagerCtrl::instance().ShowWait(false);
    }
    const JsonObject* state = MiniJsonExtensions::GetHashtable(reply, "Msg");
    if (MiniJsonExtensions::GetInt(reply, "Code") != NetworkCode::SuccessCode || state == nullptr) {
        return;
    }
    // Stored before OpenReadingUI, as the room screen picks its tip and top part from
    // nowRounderData.
    KXSwapValue::nowRounderData = FieldJson::Read<RounderStateMsgCont>(JsonValue(*state));
    if (wasWaiting && MiniJsonExtensions::GetInt(reply, "Type") != kInRoomStateType) {
        OpenReadingUI();
    }
}

void DatingUICtrl::CheckThings() {
    if (CheckNeedOpenRateUI()) {
        _dothingList.push_back(kRateThing);
    }
    if (SessionHooks::dailySpin().CheckCanFreepin()) {
        _dothingList.push_back(kDailySpinThing);
    }
    if (SessionHooks::newMessages().HaveNewMessage()) {
        _dothingList.push_back(kFriendsThing);
    }
    if (!_dothingList.empty()) {
        ExecuteThingList();
    }
}

// All three conditions must hold: rateGameSate is 0, the player is at least level 3, and more time
// than OpenRateGameTime has passed since the install. The limit is converted to ticks to match the
// clock: two hours would be 7200 times kTicksPerSecond.
bool DatingUICtrl::CheckNeedOpenRateUI() {
    const std::shared_ptr<PlayerData> player = PlayerData::i();
    const std::int64_t installedTicks =
        plat::WallClock::NowTicks() - PlayerDataManager::InstallTime().ToTicks();
    const std::int64_t rateTicks =
        std::chrono::duration_cast<std::chrono::seconds>(KXConfig::OpenRateGameTime).count() *
        plat::LocalDateTime::kTicksPerSecond;
    return player->rateGameSate == 0 && installedTicks > rateTicks && player->playerLevel > 2;
}

// Opens the pop-up with the smallest number and continues from its close, so the screens never
// stack. With 1 and 3 in the list, the rate screen opens first and the friends screen after it
// closes; an empty list ends the chain.
void DatingUICtrl::ExecuteThingList() {
    const auto next = std::min_element(_dothingList.begin(), _dothingList.end());
    if (next == _dothingList.end()) {
        return;
    }
    const int thing = *next;
    _dothingList.erase(next);
    const GameAsset& screen = thing == kRateThing        ? UITypeDefine::GameRateUI
                              : thing == kDailySpinThing ? UITypeDefine::DailySpinUI
                                                         : UITypeDefine::FriendsUI;
    if (thing == kFriendsThing) {
        HideNewMessageTip();
    }
    UIManager::instance().OpenUI(screen, {}, [lobby = WeakSelf()](const plat::Ref<plat::Node>& shown) {
        SceneExtention::SetCloseCallback(shown, [lobby](const plat::Ref<plat::Node>& closed) {
            // Removed before going on, so that closing this screen again later does not advance
            // the chain a second time.
            SceneExtention::RemoveCloseCallback(closed);
            if (const auto self = Alive(lobby)) {
                self->ExecuteThingList();
            }
        });
    });
}

// The message itself is not read; the hook decides whether anything is new. The binder is tested
// because it exists only between InitUI and OnDestroy.
void DatingUICtrl::OnPlayerReceiveMessage(int /*id*/, const std::any& /*message*/) {
    if (!SessionHooks::newMessages().HaveNewMessage()) {
        return;
    }
    if (const auto binder = FriendsBinders::GetData(_otherPartFriends)) {
        binder->newMessageTip->SetActive(true);
    }
}

void DatingUICtrl::HideNewMessageTip() {
    if (const auto binder = FriendsBinders::GetData(_otherPartFriends)) {
        binder->newMessageTip->SetActive(false);
    }
}

void DatingUICtrl::OnTournamentTimeUpdate(std::int64_t time) {
    _toumanentTime->SetText(TournamentTimeText(time));
}

void DatingUICtrl::OnClickBack() {
    QuitUICtrl::OpenUI([](bool isYes) {
        if (isYes) {
            QuitUICtrl::SaveAndQuit();
        }
    });
}

void DatingUICtrl::OnOtherPartCardsClick() {
    UIManager::instance().OpenUI(UITypeDefine::CardCollectUI);
}

void DatingUICtrl::OnOtherPartSpinClick() {
    UIManager::instance().OpenUI(UITypeDefine::DailySpinUI);
}

void DatingUICtrl::OnOtherPartTaskClick() {
    UIManager::instance().OpenUI(UITypeDefine::GameTaskUI);
}

void DatingUICtrl::OnOtherPartFriendsClick() {
    HideNewMessageTip();
    UIManager::instance().OpenUI(UITypeDefine::FriendsUI);
}

void DatingUICtrl::OnOtherBreakEggClick() {
    SessionHooks::breakEgg().Show({});
}

void DatingUICtrl::OnToumanentClick() {
    UIManager::instance().OpenUI(UITypeDefine::TournamentPrizesUI);
}

} // namespace bingo
