/*
 * Runs the settings dialog from its opening to the action that follows its close. Sound and music
 * clicks change their setting at once and redraw the button from the stored value, while whatever
 * leaves the dialog goes through CloseUI. That starts the closing animation and a timer, after
 * which FinishClose removes the dialog and runs the follow-up it was given. A mode click therefore
 * only records and draws the choice; the session itself is switched by the follow-up.
 */
#include "session/GameSetUICtrl.h"

#include "data/net/NetDefine.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstString.h"
#include "framework/ProjectMessage.h"
#include "framework/SampleDataKey.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/core/Delegate.h"
#include "platform/device/UrlOpener.h"
#include "platform/io/PreferenceStore.h"
#include "round/KXCommonFunction.h"
#include "session/KXGameManager.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SoundManager.h"
#include "toolkit/SoundType.h"

#include <cmath>

namespace bingo {

namespace {

void RecordGameMode(bool isOffline) {
    // Written at the click, while isPlayOnline still holds the old mode. Going online even sets
    // isPlayOnline to false on the way, in OnChangeAcount, so the choice has to be kept here.
    plat::PreferenceStore::Shared().SetInt(SampleDataKey::lastLoginIsOffline, isOffline ? 1 : 0);
}

} // namespace

void GameSetUICtrl::Show(int type) {
    UIManager::instance().OpenUI(UITypeDefine::GameSetUI, {}, [type](const plat::Ref<plat::Node>& screen) {
        // Start reads _showType to choose the buttons, so this callback has to run before it for
        // the type to count.
        if (const auto dialog = screen->GetComponent<GameSetUICtrl>()) {
            dialog->_showType = type;
        }
    });
}

void GameSetUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>());
}

void GameSetUICtrl::Start() {
    ProjectCommonFunction::UpdateButton(_music, SoundManager::CanPlayMusic());
    ProjectCommonFunction::UpdateButton(_sound, SoundManager::CanPlaySound());
    ProjectCommonFunction::UpdateButton(_notification, KXOther::i()->canNotifications);
    ShowGameMode(KXSwapValue::isPlayOnline);
    // Placing the slider must not raise its change event, which would write callNumberSpeed just
    // by opening the dialog.
    _callSpeedSpeedSlider->SetValueWithoutNotify(static_cast<float>(KXOther::i()->callNumberSpeed));
    // The two tests are independent: a type other than 1 or 2 hides both buttons.
    _returnToLobby->node()->SetActive(_showType == gameMainSet);
    _support->node()->SetActive(_showType == normalSet);
    _connectFacebook->SetInteractable(false);
    SoundManager::instance().PlayEffect(SoundType::menu_open);
}

void GameSetUICtrl::ShowGameMode(bool isOnline) {
    ProjectCommonFunction::UpdateButton(_online, isOnline);
    ProjectCommonFunction::UpdateButton(_offline, !isOnline);
}

void GameSetUICtrl::OnSoundClick() {
    SoundManager::SetCanPlaySound(!SoundManager::CanPlaySound());
    ProjectCommonFunction::UpdateButton(_sound, SoundManager::CanPlaySound());
}

void GameSetUICtrl::OnMusicClick() {
    SoundManager::SetCanPlayMusic(!SoundManager::CanPlayMusic());
    const bool isOn = SoundManager::CanPlayMusic();
    ProjectCommonFunction::UpdateButton(_music, isOn);
    // The argument is the reverse of the new setting: switching music on passes false, switching
    // it off passes true.
    KXCommonFunction::PlayMusic(SoundType::background, !isOn);
}

void GameSetUICtrl::OnCallSpeedSpeedSliderValueChanged(float value) {
    // Cuts toward zero, so 2.9 gives 2. The value changes in memory here; CloseUI saves it.
    KXOther::i()->callNumberSpeed = static_cast<std::int32_t>(std::trunc(value));
}

void GameSetUICtrl::OnNotificationClick() {}

void GameSetUICtrl::OnConnectFacebookClick() {}

void GameSetUICtrl::OnPPClick() {
    plat::UrlOpener::Open(ProjectConstString::PrivacyPolicyUrl());
}

void GameSetUICtrl::OnSupportClick() {
    ProjectCommonFunction::SendFeedback(PlayerData::i()->gameId);
}

void GameSetUICtrl::OnOfflineClick() {
    if (!KXSwapValue::isPlayOnline) {
        return;
    }
    RecordGameMode(true);
    ShowGameMode(false);
    CloseUI([] {
        // Stops the round's number caller (bus 30) before every screen closes and the lobby opens offline.
        KXGameManager::instance().OnClickOffline();
        // OnClickOffline has already set isPlayOnline to false. Closing first would let the drop
        // look like a lost online connection and start a reconnect.
        NetworkManager::Close();
    });
}

void GameSetUICtrl::OnOnlineClick() {
    if (KXSwapValue::isPlayOnline) {
        return;
    }
    RecordGameMode(false);
    ShowGameMode(true);
    CloseUI([] {
        UIManager::instance().CloseAll();
        // The session ends before the login screen opens: its automatic login must find the stores of the
        // account it logs in, not the offline ones, which a queued account change would close after it.
        KXGameManager::instance().OnChangeAcount();
        UIManager::instance().OpenUI(UITypeDefine::GameResUpdateUI);
    });
}

void GameSetUICtrl::OnReturnToLobbyClick() {
    CloseUI([] {
        // Read when the dialog has closed, half a second after the click, so a mode change in
        // between counts.
        if (KXSwapValue::isPlayOnline) {
            KXCommonFunction::SendInOutRoomMessage(NetDefine::OutRoomCode, false);
        }
        // Online or not: the offline caller would otherwise go on calling into the lobby.
        MessageManger::SendMessage(ProjectMessage::QuitGameInToDating);
        UIManager::instance().Close(UITypeDefine::GameMain);
        UIManager::instance().OpenUI(UITypeDefine::DatingUI);
    });
}

void GameSetUICtrl::OnCloseClick() {
    CloseUI();
}

// The first request wins; a later one loses its follow-up as well, as followUp_ is set past this
// guard.
void GameSetUICtrl::CloseUI(const FollowUp& followUp) {
    if (_isColose) {
        return;
    }
    _isColose = true;
    followUp_ = followUp;
    KXOther::Save(true);
    SoundManager::instance().PlayEffect(SoundType::menu_close);
    AnimationExtent::ReserverPlay(_content->GetComponent<plat::anim::Animation>());
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&GameSetUICtrl::FinishClose>(*this),
                                      kCloseSeconds, plat::Ref<plat::Object>(node()));
}

void GameSetUICtrl::FinishClose() {
    // The close destroys the dialog; its follow-up is taken first.
    const FollowUp followUp = followUp_;
    UIManager::instance().Close(UITypeDefine::GameSetUI);
    // Empty after the plain close button; calling an empty std::function would throw.
    if (followUp) {
        followUp();
    }
}

} // namespace bingo
