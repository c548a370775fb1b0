/*
 * Show either answers its callback at once or opens the dialog and leaves the callback in
 * _onfinish. Start then wires the four buttons and plays the opening animation. Accept takes two
 * steps, OnAcceptClick storing the answer and CloseAndFinish reporting it after a delay, while
 * Close reports false directly.
 */
#include "session/WelcomeUICtrl.h"

#include "framework/ProjectConstString.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/core/Delegate.h"
#include "platform/device/UrlOpener.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/base/SomeExtend.h"

namespace bingo {
namespace {

// The node must exist and carry a Button, since both are used unchecked.
void Wire(const plat::Ref<plat::Node>& button, const plat::Delegate<void()>& onClick) {
    button->GetComponent<plat::ui::Button>()->onClick().AddListener(onClick);
}

} // namespace

bool WelcomeUICtrl::isAcceptPrivate() {
    // A missing key reads 0, so a device with nothing stored counts as not accepted.
    return plat::PreferenceStore::Shared().GetInt(kAcceptPrivateKey, 0) == 1;
}

void WelcomeUICtrl::isAcceptPrivate(bool accepted) {
    plat::PreferenceStore::Shared().SetInt(kAcceptPrivateKey, accepted ? 1 : 0);
}

void WelcomeUICtrl::Show(const Finish& callback) {
    if (isAcceptPrivate()) {
        SomeExtend::MyInvoke(callback, true);
        return;
    }
    UIManager::instance().OpenUI(UITypeDefine::WelcomeUI, {},
                                 [callback](const plat::Ref<plat::Node>& screen) {
                                     if (const auto dialog = screen->GetComponent<WelcomeUICtrl>()) {
                                         dialog->_onfinish = callback;
                                     }
                                 });
}

void WelcomeUICtrl::Start() {
    // Kept as a member because OnAcceptClick plays the animation of the same node later.
    _content = node()->Find("Content");
    Wire(_content->Find("Accept"), plat::Delegate<void()>::Bind<&WelcomeUICtrl::OnAcceptClick>(*this));
    Wire(_content->Find("Terms"), plat::Delegate<void()>::Bind<&WelcomeUICtrl::OnTermsClick>(*this));
    Wire(_content->Find("privacy"), plat::Delegate<void()>::Bind<&WelcomeUICtrl::OnPrivacyClick>(*this));
    Wire(_content->Find("Close"), plat::Delegate<void()>::Bind<&WelcomeUICtrl::OnCloseClick>(*this));
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>());
}

void WelcomeUICtrl::OnAcceptClick() {
    // A second tap would start the animation again and schedule a second finish.
    if (isAccepted_) {
        return;
    }
    isAccepted_ = true;
    AnimationExtent::ReserverPlay(_content->GetComponent<plat::anim::Animation>());
    // Stored before the delay, so a Show during the closing half second already answers true.
    isAcceptPrivate(true);
    // The node is handed over as the timer's owner, because the bound call points at this
    // component and must not outlive it.
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&WelcomeUICtrl::CloseAndFinish>(*this),
                                      kFinishSeconds, plat::Ref<plat::Object>(node()));
}

void WelcomeUICtrl::OnTermsClick() {
    plat::UrlOpener::Open(ProjectConstString::TermHttpUrl());
}

void WelcomeUICtrl::OnPrivacyClick() {
    plat::UrlOpener::Open(ProjectConstString::PrivacyPolicyUrl());
}

void WelcomeUICtrl::OnCloseClick() {
    // Within the 0.5 seconds after Accept a tap here is ignored; otherwise the caller would get
    // false and then true for one dialog.
    if (!isAccepted_) {
        SomeExtend::MyInvoke(_onfinish, false);
    }
}

void WelcomeUICtrl::CloseAndFinish() {
    // The close destroys the dialog: its answer is taken first.
    const Finish finish = _onfinish;
    UIManager::instance().Close(UITypeDefine::WelcomeUI);
    SomeExtend::MyInvoke(finish, true);
}

} // namespace bingo
