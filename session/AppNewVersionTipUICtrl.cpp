/*
 * Opens the new-version prompt unless that version was skipped, and runs the caller's callback in
 * one of two places: at once, or from the screen's close. Show hands the version and the forced
 * flag to the opened component, Start reads the flag, and Later writes the version to KXOther for
 * the next Show.
 */
#include "session/AppNewVersionTipUICtrl.h"

#include "data/player/KXOther.h"
#include "framework/ProjectConstString.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/device/UrlOpener.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SceneExtention.h"

namespace bingo {

void AppNewVersionTipUICtrl::Show(const std::string& lastVesion, bool isForceUp, const Callback& callback) {
    if (KXOther::i()->jumpLastVersion == lastVesion) {
        if (callback) {
            callback();
        }
        return;
    }
    UIManager::instance().OpenUI(UITypeDefine::AppNewVersionTipUI, {},
                                 [lastVesion, isForceUp, callback](const plat::Ref<plat::Node>& screen) {
                                     if (const auto prompt = screen->GetComponent<AppNewVersionTipUICtrl>()) {
                                         prompt->_lastVersion = lastVesion;
                                         prompt->isForceUp = isForceUp;
                                     }
                                     SceneExtention::SetCloseCallback(
                                         screen, [callback](const plat::Ref<plat::Node>& /*root*/) {
                                             if (callback) {
                                                 callback();
                                             }
                                         });
                                 });
}

void AppNewVersionTipUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>());
}

// The flag is read here, not in Awake, because Show sets it on a component that already exists.
void AppNewVersionTipUICtrl::Start() {
    _close->node()->SetActive(!isForceUp);
    _laster->node()->SetActive(!isForceUp);
}

void AppNewVersionTipUICtrl::OnUpdateClick() {
    plat::UrlOpener::Open(ProjectConstString::AppMarkAppUrl());
}

// Saved before closing, so the next Show with the same version string skips the prompt; a
// different string brings it back.
void AppNewVersionTipUICtrl::OnLasterClick() {
    KXOther::i()->jumpLastVersion = _lastVersion;
    KXOther::Save(true);
    Close();
}

void AppNewVersionTipUICtrl::OnCloseClick() {
    Close();
}

// Once the screen no longer counts as open, another tap neither replays the reverse animation nor
// schedules a second close. The delay leaves that animation 0.5 seconds to run.
void AppNewVersionTipUICtrl::Close() {
    if (!SceneExtention::GetUIIsOpen(node())) {
        return;
    }
    AnimationExtent::ReserverPlay(_content->GetComponent<plat::anim::Animation>());
    UIManager::instance().DelayColse(UITypeDefine::AppNewVersionTipUI, kCloseSeconds);
}

} // namespace bingo
