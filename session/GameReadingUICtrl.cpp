/*
 * Runs the waiting room between rounds, turning room data from the server, bus events and a
 * per-frame countdown into texts and a decision to enter the round. Server handlers pass a message
 * to DealGetRounderStateMsg first and redraw from KXSwapValue afterwards, so that order has to
 * hold. Online a round starts on the server's start message, offline when the countdown runs out.
 * Both ways end in StartRounder, which lets the player in only with a paid card count held by the
 * centre part. Start fetches that centre part, and the drawing and start steps depend on it.
 */
#include "session/GameReadingUICtrl.h"

#include "data/net/NetDefine.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Delegate.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "round/BingoNumberCreater.h"
#include "round/CallNumberManager.h"
#include "round/CallNumberPanelCtrl.h"
#include "round/KXCommonFunction.h"
#include "session/GameReadingCenterCtrl.h"
#include "session/TopBarCtrl.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace bingo {
namespace {

// Size of the call plan made for an offline round; online the plan comes with the room data.
constexpr int kOfflineCallCount = 29;
// The room gives its wait times in milliseconds, while the countdown and the caller work in
// seconds.
constexpr int kMillisecondsPerSecond = 1000;
constexpr std::string_view kNumberSlot = "{0}";

// The message's body when its "Code" is one of codes, else none.
std::optional<JsonObject> BodyWithCode(const std::string& text, std::initializer_list<int> codes) {
    // An empty body gives none on either path below, so callers test one optional for both a bad
    // text and an unwanted code.
    std::optional<JsonObject> body = MiniJsonExtensions::DecodeJson(text);
    if (std::ranges::find(codes, MiniJsonExtensions::GetInt(body, "Code")) == codes.end()) {
        return std::nullopt;
    }
    return body;
}

// Replaces the first slot only, and a pattern without a slot comes back unchanged. For example
// "{0} left" with 7 gives "7 left".
std::string FormatNumber(const std::string& pattern, int number) {
    std::string text = pattern;
    if (const auto slot = text.find(kNumberSlot); slot != std::string::npos) {
        text.replace(slot, kNumberSlot.size(), std::to_string(number));
    }
    return text;
}

// Keeps a started second on display: 2.1 gives 3 and 0.2 gives 1. A countdown that overshot to
// -0.02 gives 0, not a negative number.
int SecondsRoundedUp(float seconds) {
    return static_cast<int>(std::ceil(seconds));
}

// Without the called numbers the caller gets the whole plan with nothing called yet, as for a
// round at its beginning; with them it takes up a round already running.
void ResetCallerFromRoom(bool withCalledNumbers) {
    const RounderStateMsgCont& round = KXSwapValue::nowRounderData;
    CallNumberManager::instance().ResetCallNumber(round.CallNumbers, withCalledNumbers ? round.CalledNumbers
                                                                                       : std::vector<int>{});
}

} // namespace

void GameReadingUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    TopBarCtrl::AttachTo(node()->Find("TopBarPos"));
    RegistEvent();
}

void GameReadingUICtrl::Start() {
    KXSwapValue::isGameIn = true;
    // The result is used without a null check throughout, so the node has to carry this component.
    _centerCtrl = _readingCenterPart->GetComponent<GameReadingCenterCtrl>();
    // Held weakly: the centre part is a child of this screen, so a strong hold would keep both alive.
    _centerCtrl->onPlayerSelectCard = [self =
                                           std::weak_ptr(plat::RefOf(*this).shared())](std::int32_t count) {
        if (const plat::Ref<GameReadingUICtrl> screen{self.lock()}) {
            screen->OnPlayerSelectCard(count);
        }
    };
    _bigBackground->SetSprite(KXCommonFunction::LoadGameLevelBG(KXSwapValue::nowRounderPlayLevel));
    // Comes last because it draws through the centre part fetched above.
    DoReInitUI();
}

void GameReadingUICtrl::Update() {
    CheckStartRounder();
}

void GameReadingUICtrl::OnDestroy() {
    RemoveEvents();
}

// Each subscription here has its counterpart in RemoveEvents with the same id and method. The
// handlers are bound to this object, so a new one has to be added to both lists or it would
// outlive the screen.
void GameReadingUICtrl::RegistEvent() {
    MessageManger& bus = MessageManger::instance();
    bus.AddEvent(ProjectMessage::OnPlayerOnlineStateChange,
                 MessageManger::Handler::Bind<&GameReadingUICtrl::OnPlayerOnlineStateChange>(*this));
    bus.AddEvent(ProjectMessage::OnRounderDataChange,
                 MessageManger::Handler::Bind<&GameReadingUICtrl::OnRounderDataChange>(*this));
    bus.AddEvent(ProjectMessage::OnNetConnectStateChange,
                 MessageManger::Handler::Bind<&GameReadingUICtrl::OnNetConnectStateChange>(*this));
    bus.AddEvent(ProjectMessage::PlayerPowerDataChange,
                 MessageManger::Handler::Bind<&GameReadingUICtrl::OnPowerDataChange>(*this));
    bus.AddEvent(ProjectMessage::OnCallNumber,
                 MessageManger::Handler::Bind<&GameReadingUICtrl::OnCallNumber>(*this));
    NetworkManager& net = NetworkManager::instance();
    net.AddStringEvent(NetMessage::GetRounderAllInfo,
                       NetworkManager::StringAction::Bind<&GameReadingUICtrl::GetRounderAllInfo>(*this));
    net.AddStringEvent(NetMessage::StartGameMsg,
                       NetworkManager::StringAction::Bind<&GameReadingUICtrl::StartGameMsg>(*this));
    net.AddStringEvent(NetMessage::NotifiGameOver,
                       NetworkManager::StringAction::Bind<&GameReadingUICtrl::OnNotifiGameOver>(*this));
    net.AddStringEvent(
        NetMessage::PlayerSelectCard,
        NetworkManager::StringAction::Bind<&GameReadingUICtrl::OnPlayerSelectCardFinish>(*this));
    net.AddStringEvent(NetMessage::PlayerChangeRoom,
                       NetworkManager::StringAction::Bind<&GameReadingUICtrl::OnPlayerChangeRoom>(*this));
}

void GameReadingUICtrl::RemoveEvents() {
    // This runs during destruction, when either singleton may already be gone, so each is asked
    // for its existence before it is used.
    if (MessageManger::exists()) {
        MessageManger& bus = MessageManger::instance();
        bus.RemoveEvent(ProjectMessage::OnPlayerOnlineStateChange,
                        MessageManger::Handler::Bind<&GameReadingUICtrl::OnPlayerOnlineStateChange>(*this));
        bus.RemoveEvent(ProjectMessage::OnRounderDataChange,
                        MessageManger::Handler::Bind<&GameReadingUICtrl::OnRounderDataChange>(*this));
        bus.RemoveEvent(ProjectMessage::OnNetConnectStateChange,
                        MessageManger::Handler::Bind<&GameReadingUICtrl::OnNetConnectStateChange>(*this));
        bus.RemoveEvent(ProjectMessage::PlayerPowerDataChange,
                        MessageManger::Handler::Bind<&GameReadingUICtrl::OnPowerDataChange>(*this));
        bus.RemoveEvent(ProjectMessage::OnCallNumber,
                        MessageManger::Handler::Bind<&GameReadingUICtrl::OnCallNumber>(*this));
    }
    if (NetworkManager::exists()) {
        NetworkManager& net = NetworkManager::instance();
        net.RemoveStringEvent(
            NetMessage::GetRounderAllInfo,
            NetworkManager::StringAction::Bind<&GameReadingUICtrl::GetRounderAllInfo>(*this));
        net.RemoveStringEvent(NetMessage::StartGameMsg,
                              NetworkManager::StringAction::Bind<&GameReadingUICtrl::StartGameMsg>(*this));
        net.RemoveStringEvent(
            NetMessage::NotifiGameOver,
            NetworkManager::StringAction::Bind<&GameReadingUICtrl::OnNotifiGameOver>(*this));
        net.RemoveStringEvent(
            NetMessage::PlayerSelectCard,
            NetworkManager::StringAction::Bind<&GameReadingUICtrl::OnPlayerSelectCardFinish>(*this));
        net.RemoveStringEvent(
            NetMessage::PlayerChangeRoom,
            NetworkManager::StringAction::Bind<&GameReadingUICtrl::OnPlayerChangeRoom>(*this));
    }
}

// ---- Bus handlers

void GameReadingUICtrl::OnPlayerOnlineStateChange(int /*id*/, const std::any& message) {
    // The message carries the mode before the switch, and KXSwapValue already holds the new one.
    // Going online, for instance, brings false here against true there; equal values mean that
    // nothing changed. A message of another type would make the cast throw.
    const bool wasOnline = std::any_cast<bool>(message);
    if (wasOnline == KXSwapValue::isPlayOnline) {
        return;
    }
    ChangeModeLayout(KXSwapValue::isPlayOnline);
    if (KXSwapValue::isPlayOnline) {
        // The answer re-initialises the screen; a count paid offline is announced with it.
        SendAskRounderInfo();
        if (PaidCardCount() > 0) {
            SendSelectCard(PaidCardCount());
        }
        return;
    }
    // Offline the room's plan is not called locally, and the local countdown leads to an offline round.
    CallNumberManager::instance().SetIsStop(true, 0.0F);
    // Takes the offline branch, so the countdown starts again from its full offline length,
    // whatever was left of the room's wait.
    InitData();
    UpdateWaitTimeText();
}

void GameReadingUICtrl::OnRounderDataChange(int /*id*/, const std::any& /*message*/) {
    if (!KXSwapValue::isPlayOnline) {
        return;
    }
    // Only the texts are redrawn. The waiting state and the countdown stay as they are, so a
    // changed counter does not restart the wait.
    UpdateOnlineModeText();
    UpdateWaitTimeText();
}

void GameReadingUICtrl::OnNetConnectStateChange(int /*id*/, const std::any& message) {
    const bool connected = std::any_cast<bool>(message);
    // Only the caller follows the connection here; the play mode is left as it is.
    CallNumberManager::instance().SetIsStop(!connected, 0.0F);
}

void GameReadingUICtrl::OnPowerDataChange(int /*id*/, const std::any& /*message*/) {
    _centerCtrl->UpdatePowerCount();
}

void GameReadingUICtrl::OnCallNumber(int /*id*/, const std::any& message) {
    const int number = std::any_cast<int>(message);
    _centerCtrl->DoCallNumber(number);
    KXCommonFunction::PlayCallNumberSound(number);
    DisableChangeRoom();
    // The tip depends on how many numbers have been called, so it is chosen again after each call.
    _centerCtrl->ShowTipSelectCardByType();
}

// ---- Server messages

void GameReadingUICtrl::GetRounderAllInfo(int /*id*/, const std::string& text) {
    if (!KXSwapValue::isPlayOnline) {
        return;
    }
    // Both an answer to SendAskRounderInfo and a notification the server sends unasked are taken.
    const std::optional<JsonObject> body =
        BodyWithCode(text, {NetworkCode::SuccessCode, NetworkCode::ServerNotifiCode});
    // The short circuit matters: a message with another code never reaches DealGetRounderStateMsg,
    // so it cannot change the room data.
    if (!body || !KXCommonFunction::DealGetRounderStateMsg(text)) {
        return;
    }
    // The paid count lives in the centre part and outlasts the lost connection, so it is announced
    // to the room again.
    if (MiniJsonExtensions::GetInt(body, "Type") == NetDefine::ReconnectType && PaidCardCount() > 0) {
        SendSelectCard(PaidCardCount());
    }
    DoReInitUI();
}

void GameReadingUICtrl::StartGameMsg(int /*id*/, const std::string& text) {
    if (!KXSwapValue::isPlayOnline) {
        return;
    }
    const std::optional<JsonObject> body = BodyWithCode(text, {NetworkCode::ServerNotifiCode});
    if (!body || !KXCommonFunction::DealGetRounderStateMsg(text)) {
        return;
    }
    // Both flags fall back to false, so a message without them does not admit the player. The
    // admission has to be stored before StartRounder, which reads it through CheckCanInGame.
    _onlineCanInGame = MiniJsonExtensions::GetBool(body, "IsInGame", false);
    KXSwapValue::joinByHalfWay = MiniJsonExtensions::GetBool(body, "JoinByHalfWay", false);
    UpdateOnlineModeText();
    if (KXSwapValue::joinByHalfWay) {
        // The start is already on its way from here on, so the player cannot leave by this button
        // during the delay.
        _home->SetInteractable(false);
        ResetCallerFromRoom(true);
        // The division is done in float, unlike the countdown in InitData, so 2500 ms gives 2.5 s
        // and no fraction is lost.
        CallNumberManager::instance().SetIsStop(
            false, static_cast<float>(KXSwapValue::nowRounderData.NowStateWaitTime) /
                       static_cast<float>(kMillisecondsPerSecond));
        // Owned by the screen: a screen gone meanwhile starts nothing.
        SchudleManger::instance().Schudle(
            SchudleManger::Action::Bind<&GameReadingUICtrl::StartRounder>(*this), kHalfWayStartSeconds,
            plat::Ref<plat::Object>(node()));
        return;
    }
    // The round is only beginning, so the caller gets the plan with an empty called list, and has
    // it before StartRounder opens the round screen.
    ResetCallerFromRoom(false);
    StartRounder();
}

void GameReadingUICtrl::OnNotifiGameOver(int /*id*/, const std::string& /*text*/) {
    // Nothing is redrawn yet; the answer arrives in GetRounderAllInfo, which re-initialises the
    // screen.
    SendAskRounderInfo();
}

void GameReadingUICtrl::OnPlayerSelectCardFinish(int /*id*/, const std::string& /*text*/) {}

void GameReadingUICtrl::OnPlayerChangeRoom(int /*id*/, const std::string& text) {
    // A refused change or unusable room data leaves the screen showing the current room.
    if (BodyWithCode(text, {NetworkCode::SuccessCode}) && KXCommonFunction::DealGetRounderStateMsg(text)) {
        DoReInitUI();
    }
    SchudleManger::instance().Schudle(
        SchudleManger::Action::Bind<&GameReadingUICtrl::DisableChangeRoom>(*this), kChangeRoomResetSeconds,
        plat::Ref<plat::Object>(node()));
}

// ---- Layout and state

void GameReadingUICtrl::DoReInitUI() {
    // Sets the waiting state and the countdown, which the wait text below reads.
    InitData();
    UpdateOnlineModeText();
    UpdateWaitTimeText();
    // The caller is refilled before the centre part is, because the counter, the ball strip and
    // the tip are all worked out from the caller's called list.
    InitCallNumber();
    _centerCtrl->InitCallNumber();
    DisableChangeRoom();
    _centerCtrl->ShowTipSelectCardByType();
    _centerCtrl->UpdateTopPartState();
}

void GameReadingUICtrl::InitData() {
    // Default for offline play and for a room state not handled below; in the latter case the
    // countdown is left untouched.
    _nowWaitingState = NowWaitingSate::WaitGameStart;
    if (!KXSwapValue::isPlayOnline) {
        StartCountdown(_offlineStartRounderTime);
        return;
    }
    const RounderStateMsgCont& round = KXSwapValue::nowRounderData;
    switch (round.NowState) {
    case NetDefine::RounderOverWait:
        // Both waits count down alike, so this case falls through; only the state differs, which
        // picks another text and hides the wait time.
        _nowWaitingState = NowWaitingSate::WaitServerClearnData;
        [[fallthrough]];
    case NetDefine::RounderWaitUser:
        // Whole seconds, truncated: the text rounds up what is left of them.
        StartCountdown(static_cast<float>(round.NowStateWaitTime / kMillisecondsPerSecond));
        break;
    case NetDefine::RounderGameing:
        _nowWaitingState = NowWaitingSate::WaitRounderOver;
        // While a round runs the text shows the bingos left, not seconds, so the per-frame
        // countdown has to stop.
        _isUpdateRounderStartTime = false;
        break;
    default:
        break;
    }
}

void GameReadingUICtrl::StartCountdown(float seconds) {
    // Replaces whatever was left of an earlier countdown. Zero or less is allowed and ends it on
    // the next frame.
    _nowWaitTimeSecond = seconds;
    _isUpdateRounderStartTime = true;
}

void GameReadingUICtrl::UpdateOnlineModeText() {
    const RounderStateMsgCont& round = KXSwapValue::nowRounderData;
    // Shows what is still to be won: 20 bingos with 8 already taken gives 12.
    _bingoCount->SetText(std::to_string(round.AllBingoCount - round.NowBingoCount));
    _poepleCount->SetText(std::to_string(round.CardUserCount));
    _cardCount->SetText(std::to_string(round.CardCount));
}

void GameReadingUICtrl::UpdateWaitTimeText() {
    // The number's meaning follows the state: seconds while waiting, bingos left while a round
    // runs.
    int number = 0;
    switch (_nowWaitingState) {
    case NowWaitingSate::WaitGameStart:
    case NowWaitingSate::WaitServerClearnData:
        number = SecondsRoundedUp(_nowWaitTimeSecond);
        break;
    case NowWaitingSate::WaitRounderOver:
        number = KXSwapValue::nowRounderData.AllBingoCount - KXSwapValue::nowRounderData.NowBingoCount;
        break;
    }
    _centerCtrl->ShowHiddenWaitTime(_nowWaitingState != NowWaitingSate::WaitServerClearnData);
    // The state's numeric value is the index of its tip, so a new state needs a tip at the same
    // position; without one, at() throws.
    _centerCtrl->rounderSatartWaitTime()->SetText(
        FormatNumber(_waitingTipStrings.at(static_cast<std::size_t>(_nowWaitingState)), number));
}

void GameReadingUICtrl::InitCallNumber() {
    // Offline the caller is left alone here, since DoRonderStartInit fills it when the round
    // starts.
    if (KXSwapValue::isPlayOnline && CallNumberPanelCtrl::instance()) {
        ResetCallerFromRoom(true);
    }
}

void GameReadingUICtrl::DisableChangeRoom() {
    _centerCtrl->changeHosuse()->SetInteractable(false);
}

void GameReadingUICtrl::CheckStartRounder() {
    if (!_isUpdateRounderStartTime) {
        return;
    }
    // Drawn before the frame's time is taken off, so a countdown from 3 s is first seen as 3.
    UpdateWaitTimeText();
    _nowWaitTimeSecond -= plat::Time::deltaTime();
    if (_nowWaitTimeSecond > 0.0F) {
        return;
    }
    // Cleared before StartRounder, not after it: with no paid cards StartRounder begins a new
    // countdown by setting this flag, and clearing it later would stop that one.
    _isUpdateRounderStartTime = false;
    // Online the end of the countdown starts nothing; the round waits for StartGameMsg.
    if (!KXSwapValue::isPlayOnline) {
        StartRounder();
    }
}

void GameReadingUICtrl::ChangeModeLayout(bool isOnline) {
    const auto seconds = static_cast<float>(kModeChangeSeconds);
    const auto self = plat::Ref<plat::Object>(plat::RefOf(*this));
    const auto rect = _onlineModeRect->GetComponent<plat::ui::RectTransform>();
    // Each running tween is killed before its successor starts, or a quick second switch would
    // leave two of them pulling at the same value.
    plat::anim::Tweens::Kill(rect);
    // This tween runs on a pair of functions, so it is given rect as its target explicitly; that
    // is what lets the Kill above find it next time.
    plat::anim::Tweens::To<float>([rect] { return rect->sizeDelta().y; },
                                  [rect](const float& height) {
                                      // Only the height is animated; the width is read again at
                                      // each step and kept.
                                      rect->SetSizeDelta({rect->sizeDelta().x, height});
                                  },
                                  isOnline ? _onlineModeOnlineHeight : _onlineModeOfflineHeight, seconds)
        ->SetTarget(rect)
        .SetLink(self);
    const auto counters = _onlineModeShowObjes->GetComponent<plat::ui::CanvasGroup>();
    plat::anim::Tweens::Kill(counters);
    plat::anim::Tweens::Fade(counters, isOnline ? 1.0F : 0.0F, seconds)->SetLink(self);
    const auto& anchor = isOnline ? _bingoAnimationOnlinePos : _bingoAnimationOffOnlinePos;
    plat::anim::Tweens::Kill(_bingoAnimation);
    plat::anim::Tweens::Move(_bingoAnimation, anchor->position(), seconds)->SetLink(self);
    // Switches at once, while the other changes take kModeChangeSeconds.
    _offlineModeIsOn->SetActive(!isOnline);
}

// ---- Entering the round

void GameReadingUICtrl::StartRounder() {
    KXDataManager::ClearnLastRounderData();
    // The screen stays open in this case and goes on waiting.
    if (!CheckCanInGame()) {
        DoStartNoInGameThing();
        return;
    }
    // The caller and the stored card count have to be ready before the round screen opens, so both
    // steps come ahead of OpenUI.
    DoRonderStartInit();
    _centerCtrl->StartGame();
    UIManager::instance().OpenUI(UITypeDefine::GameMain);
    UIManager::instance().Close(UITypeDefine::GameReadingUI);
    KXSyncFunction::SendSyncWealth();
}

bool GameReadingUICtrl::CheckCanInGame() const {
    // Online the server's admission alone would start a round of no cards: a paid count is needed too.
    return (!KXSwapValue::isPlayOnline || _onlineCanInGame) && PaidCardCount() > 0;
}

void GameReadingUICtrl::DoStartNoInGameThing() {
    if (KXSwapValue::isPlayOnline) {
        // Marks the room as running, so that InitData below picks the wait for the round's end and
        // stops the countdown.
        KXSwapValue::nowRounderData.NowState = NetDefine::RounderGameing;
        InitCallNumber();
        UpdateOnlineModeText();
        _centerCtrl->InitCallNumber();
        _centerCtrl->UpdateTopPartState();
    }
    // Offline this begins a full new countdown, which gives a player without paid cards another
    // chance to choose; online it follows the state set above.
    InitData();
    UpdateWaitTimeText();
}

void GameReadingUICtrl::DoRonderStartInit() {
    // Online StartGameMsg has already filled the caller from the room.
    if (KXSwapValue::isPlayOnline) {
        return;
    }
    CallNumberManager& caller = CallNumberManager::instance();
    caller.ResetCallNumber(BingoNumberCreater::CreateSystemCallNumber(kOfflineCallCount), {});
    // The plan is loaded but held, so no number is called while the round screen is still opening.
    caller.SetIsStop(true, 0.0F);
}

std::int32_t GameReadingUICtrl::PaidCardCount() const {
    // Zero stands for not paid, which is why callers test for more than 0 before they send or
    // start.
    return _centerCtrl->playerIsSelecedCard() ? _centerCtrl->nowRounderCardCount() : 0;
}

void GameReadingUICtrl::OnPlayerSelectCard(std::int32_t count) {
    // A count paid offline is not lost to the room: OnPlayerOnlineStateChange sends it after a
    // switch to online play.
    if (KXSwapValue::isPlayOnline) {
        SendSelectCard(count);
    }
}

void GameReadingUICtrl::SendSelectCard(std::int32_t count) {
    // Four cards, for instance, are sent as {"Msg":4}.
    const JsonObject body{{"Msg", count}};
    NetworkManager::instance().SendStringMessage(NetMessage::PlayerSelectCard,
                                                 JsonWriter::Write(body, JsonWriter::Style::Compact));
}

void GameReadingUICtrl::SendAskRounderInfo() {
    NetworkManager::instance().SendStringMessage(NetMessage::GetRounderAllInfo, "");
}

// ---- Buttons

void GameReadingUICtrl::OnOfflineModeToggleClick() {
    const bool wasOnline = KXSwapValue::isPlayOnline;
    // Going offline is possible at any time, going online only with a connection; otherwise the
    // click changes nothing.
    if (!wasOnline && !NetworkManager::connected()) {
        return;
    }
    // Set before the message goes out, because the handlers read the new mode from here.
    KXSwapValue::isPlayOnline = !wasOnline;
    MessageManger::SendMessage(ProjectMessage::OnPlayerOnlineStateChange, wasOnline);
}

void GameReadingUICtrl::OnHomeClick() {
    // Cards already paid for are not refunded at this point; that is left to the lobby.
    KXCommonFunction::SendInOutRoomMessage(NetDefine::OutRoomCode, false);
    UIManager::instance().Close(UITypeDefine::GameReadingUI);
    UIManager::instance().OpenUI(UITypeDefine::DatingUI);
}

void GameReadingUICtrl::OnSetClick() {
    UIManager::instance().OpenUI(UITypeDefine::GameSetUI);
}

void GameReadingUICtrl::OnHelpClick() {
    UIManager::instance().OpenUI(UITypeDefine::GameRulerUI);
}

void GameReadingUICtrl::OnTableClick() {
    KXCommonFunction::ChangeGameInRightShowType();
}

} // namespace bingo
