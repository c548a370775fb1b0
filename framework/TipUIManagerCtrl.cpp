/*
 * Drives one overlay, made on first use, with a wait spinner, an error tip, a connection dialog,
 * icon flights, floating texts and a hand tip. The first three and the hand tip are nodes switched
 * on and off; flights and floating texts are copies destroyed when their animation is over.
 * Closing a panel and timing out the spinner go through SchudleManger, so a timer can fire after
 * its showing has ended. Data attached to the nodes and the count dialogShowings_ let late timers
 * and second clicks see that and do nothing.
 */
#include "framework/TipUIManagerCtrl.h"

#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectExtent.h"
#include "framework/ResourceManager.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Easing.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Delegate.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/AttachDataExtention.h"
#include "toolkit/DTTAttach.h"
#include "toolkit/SoundManager.h"
#include "toolkit/SoundType.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <string_view>

namespace bingo {
namespace {

constexpr std::string_view kWaitCounterKey = "wti";
constexpr std::string_view kErrorCallbackKey = "cb";
constexpr std::string_view kDialogShownKey = "isShow";
constexpr std::string_view kLabelPath = "Text";

// How long the close animation of the tip and the dialog plays before they are hidden.
constexpr double kCloseSeconds = 0.5;
constexpr float kFlyIconSpacingSeconds = 0.15F;
constexpr float kFlyIconSeconds = 1.0F;
constexpr float kPlainScale = 1.0F;
// The delay and the fade add up to the rise: 1.0 + 0.5 = 1.5 seconds, so the text has just
// vanished when its copy is destroyed.
constexpr float kFlyTextFadeDelaySeconds = 1.0F;
constexpr float kFlyTextFadeSeconds = 0.5F;
constexpr float kFlyTextRiseSeconds = 1.5F;
constexpr float kTransparent = 0.0F;

using ErrorTipBinder = TipManagerUICtrl_Base::ErrorTip_IC;

// The menu sounds of the game's screens (SoundType::menu_open, menu_close), played by the overlay's
// panels as they open and close.
void PlayMenuSound(const char* clip) {
    SoundManager::instance().PlaySound(std::string(SoundManager::kSoundFolder) + clip);
}

plat::Ref<plat::anim::Animation> PanelAnimation(const plat::Ref<plat::Node>& panel) {
    return panel ? panel->GetComponent<plat::anim::Animation>() : plat::Ref<plat::anim::Animation>();
}

void SetLabel(const plat::Ref<plat::ui::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void DestroyAtFrameEnd(const plat::Ref<plat::Node>& node) {
    if (node) {
        plat::World::Instance().Destroy(node);
    }
}

} // namespace

TipUIManagerCtrl& TipUIManagerCtrl::instance() {
    // Also true once the overlay's object has been destroyed, and a new one is then made; callers
    // should ask again and not keep the reference.
    if (!_instance) {
        _instance = MakeOverlay();
    }
    return *_instance;
}

plat::Ref<TipUIManagerCtrl> TipUIManagerCtrl::MakeOverlay() {
    const GameAsset& asset = UITypeDefine::TipManagerUI;
    const plat::Ref<plat::Node> uiRoot = UIManager::UIRoot();
    if (!uiRoot) {
        return MakeInertOverlay("The overlay \"" + asset.assetName() + "\" has no UI root", uiRoot);
    }
    const plat::Ref<plat::Node> overlay = ResourceManager::instance().LoadAsset<plat::Node>(asset);
    if (!overlay) {
        return MakeInertOverlay("The overlay template \"" + asset.assetName() + "\" did not load", uiRoot);
    }
    overlay->SetParent(uiRoot, false);
    // A template that carries the component already must not get a second one.
    if (auto carried = overlay->GetComponent<TipUIManagerCtrl>()) {
        return carried;
    }
    return overlay->AddComponent<TipUIManagerCtrl>();
}

// Stands in when the overlay cannot be made, because instance() has to return an object.
// Binding::Inert keeps Awake from looking up panels, and the public methods return early where
// their panel is absent; FlyAddObj still runs its callback then, so a caller waiting for the
// flight goes on.
plat::Ref<TipUIManagerCtrl> TipUIManagerCtrl::MakeInertOverlay(const std::string& reason,
                                                               const plat::Ref<plat::Node>& uiRoot) {
    Util::LogError(reason + ": its tips, dialogs and flights are not shown");
    const plat::Ref<plat::Node> inert =
        plat::World::Instance().CreateNode(UITypeDefine::TipManagerUI.assetName(), uiRoot);
    return inert->AddComponent<TipUIManagerCtrl>(Binding::Inert);
}

void TipUIManagerCtrl::Awake() {
    if (binding_ == Binding::Template) {
        FindObjs();
    }
}

void TipUIManagerCtrl::ShowWait(bool isShow, const std::string& tipText, const Callback& outTimeCallback,
                                double witeTime) {
    if (!_waitTip) {
        return;
    }
    _waitTip->SetActive(isShow);
    // The attached number counts the hides so far and so identifies this showing. If it is 4 when
    // the spinner is shown, the timeout remembers 4; a hide makes it 5, and the timeout then finds
    // 5 and does nothing.
    const int shownAt = AttachDataExtention::GetData<int>(_waitTip, kWaitCounterKey);
    if (!isShow) {
        AttachDataExtention::AddData(_waitTip, kWaitCounterKey, shownAt + 1);
        return;
    }
    if (const auto label = _waitTip->Find(kLabelPath)) {
        SetLabel(label->GetComponent<plat::ui::Text>(), tipText);
    }
    // With witeTime <= 0 the scheduler runs this inside the call: the spinner is hidden again and
    // outTimeCallback has run before ShowWait returns.
    SchudleManger::instance().Schudle(
        [spinner = _waitTip, shownAt, outTimeCallback] {
            // The timer has no owner and outlives the overlay, so it holds the spinner itself and
            // tests that it still exists.
            if (!spinner || AttachDataExtention::GetData<int>(spinner, kWaitCounterKey) != shownAt) {
                return;
            }
            spinner->SetActive(false);
            SomeExtend::MyInvoke(outTimeCallback);
        },
        witeTime);
}

bool TipUIManagerCtrl::ShowErrorTip(const std::string& content, const Callback& clickSureCallBack) {
    // The tip stays active during its close animation, so a call in those 0.5 seconds is refused
    // too. On false the text and the callback are dropped, and the caller has to ask again.
    if (!_errorTip || _errorTip->activeSelf()) {
        return false;
    }
    _errorTip->SetActive(true);
    auto binder = ProjectExtent::GetItemCtrl<ErrorTipBinder>(_errorTip);
    if (!binder) {
        binder = ProjectExtent::GetItemCtrl<ErrorTipBinder>(_errorTip, [](const plat::Ref<plat::Node>& root) {
            return std::make_shared<ErrorTipBinder>(root);
        });
        // Listeners are added only when the binder is made. Adding them on each showing would make
        // one click call OnClickSure several times.
        const auto confirm = plat::Delegate<void()>::Bind<&TipUIManagerCtrl::OnClickSure>(*this);
        for (const auto& button : {binder->surre, binder->close}) {
            if (button) {
                button->onClick().AddListener(confirm);
            }
        }
    }
    PlayMenuSound(SoundType::menu_open);
    AnimationExtent::OrderPlay(PanelAnimation(binder->content));
    // Attached even when the callback is empty: OnClickSure goes by the presence of the key, and
    // without it the buttons would not close the tip.
    AttachDataExtention::AddData(_errorTip, kErrorCallbackKey, clickSureCallBack);
    SetLabel(binder->tipText, content);
    return true;
}

void TipUIManagerCtrl::OnClickSure() {
    const auto binder = ProjectExtent::GetItemCtrl<ErrorTipBinder>(_errorTip);
    // "cb" is attached from the showing to its first confirm: a second click closes nothing, as its close
    // would hide whatever the callback shows next.
    if (!binder || !AttachDataExtention::HasData(_errorTip, kErrorCallbackKey)) {
        return;
    }
    PlayMenuSound(SoundType::menu_close);
    AnimationExtent::ReserverPlay(PanelAnimation(binder->content));
    const auto callback = AttachDataExtention::GetData<Callback>(_errorTip, kErrorCallbackKey);
    // Removed at the click and not when the timer fires, so further clicks during the close
    // animation are ignored. The timer works with its own copy of the callback.
    AttachDataExtention::RemoveData(_errorTip, kErrorCallbackKey);
    SchudleManger::instance().Schudle(
        [self = plat::RefOf(*this), callback] {
            if (!self) {
                return;
            }
            // Confirming also ends a wait in progress: the hide raises the spinner's count, so a
            // pending timeout no longer runs its callback.
            self->ShowWait(false, {}, {}, kDefaultWaitSeconds);
            if (self->_errorTip) {
                // The tip is switched off before the callback, so the callback can call
                // ShowErrorTip and is not refused because of this one.
                self->_errorTip->SetActive(false);
            }
            SomeExtend::MyInvoke(callback);
        },
        kCloseSeconds);
}

void TipUIManagerCtrl::ShowNetDisconnect(const std::string& tipInfo, const Callback& onClickRetry,
                                         const Callback& onClickOffline, const Callback& onClickClose) {
    if (!_netDisconnect) {
        return;
    }
    // Unlike the error tip, a dialog that is already up is not refused: the new text and callbacks
    // replace the earlier ones.
    _netDisconnect->SetActive(true);
    auto binder = DTTAttach<NetDisconnectBinder>::GetData(_netDisconnect);
    if (!binder) {
        binder = std::make_shared<NetDisconnect_IC>(_netDisconnect);
        DTTAttach<NetDisconnectBinder>::Attach(_netDisconnect, binder);
    }
    AttachDataExtention::AddData(_netDisconnect, kDialogShownKey, true);
    // Marks a new showing, so that the delayed hide of an earlier one leaves this dialog up.
    ++dialogShowings_;
    SetLabel(binder->tipInfo, tipInfo);
    SubscribeDialogButton(binder->retry, onClickRetry);
    SubscribeDialogButton(binder->playOffLine, onClickOffline);
    SubscribeDialogButton(binder->closeDisConnect, onClickClose);
    AnimationExtent::OrderPlay(PanelAnimation(binder->content));
    PlayMenuSound(SoundType::menu_open);
}

void TipUIManagerCtrl::SubscribeDialogButton(const plat::Ref<plat::ui::Button>& button,
                                             const Callback& callback) {
    if (!button) {
        return;
    }
    // The callbacks belong to one showing. Without this, a button would also run those of earlier
    // showings. It removes listeners added elsewhere too.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self = plat::RefOf(*this), callback] {
        // The buttons stay active during the close animation. The flag is cleared by the first
        // click, so a second one, on whichever button, runs no callback.
        if (!self || !self->IsDialogMeantToShow()) {
            return;
        }
        // Hiding comes first, so a callback that shows the dialog again sets the flag anew and
        // raises the count, and the hide scheduled here then does nothing.
        self->HiddenNetdiconnect();
        SomeExtend::MyInvoke(callback);
    });
}

bool TipUIManagerCtrl::IsDialogMeantToShow() const {
    return AttachDataExtention::GetData<bool>(_netDisconnect, kDialogShownKey);
}

void TipUIManagerCtrl::HiddenNetdiconnect() {
    if (!_netDisconnect) {
        return;
    }
    AttachDataExtention::AddData(_netDisconnect, kDialogShownKey, false);
    const auto binder = DTTAttach<NetDisconnectBinder>::GetData(_netDisconnect);
    // The binder is made by the first ShowNetDisconnect; before that there is nothing to close.
    if (!binder) {
        return;
    }
    PlayMenuSound(SoundType::menu_close);
    AnimationExtent::ReserverPlay(PanelAnimation(binder->content));
    // If showing 1 is closed and the dialog is shown again within 0.5 seconds, the count is 2 when
    // this fires; 2 differs from the remembered 1 and the dialog stays. Closing showing 2
    // schedules its own hide.
    SchudleManger::instance().Schudle(
        [self = plat::RefOf(*this), hiddenIn = dialogShowings_] {
            // A dialog shown again meanwhile stays up, even when it was hidden again since.
            if (self && self->dialogShowings_ == hiddenIn && self->_netDisconnect) {
                self->_netDisconnect->SetActive(false);
            }
        },
        kCloseSeconds);
}

void TipUIManagerCtrl::FlyAddObj(const plat::Ref<plat::Node>& prefab, plat::Vector3 startPos,
                                 plat::Vector3 endPos, int count, float endScale, const Callback& callback) {
    // With nothing to fly the callback runs at once, before FlyAddObj returns, so callers must
    // have their state ready before the call.
    if (count <= 0 || !prefab || !_flyAddObj) {
        SomeExtend::MyInvoke(callback);
        return;
    }
    // Flights can overlap, so each gets its own container, and ending one does not remove the
    // icons of another.
    const plat::Ref<plat::Node> container = ProjectCommonFunction::CreateObj(_flyAddObj, node(), true);
    if (!container) {
        SomeExtend::MyInvoke(callback);
        return;
    }
    const auto sequence = plat::anim::Tweens::CreateSequence();
    // Icons above the limit are left out, and the callback still runs once for the whole flight.
    const int flights = std::min(count, kMaxFlyIcons);
    // Three icons start at 0, 0.15 and 0.30 seconds and the last lands at 1.30. Each start is
    // followed by a spacing, so the closing step comes at 0.45 + 1.0 = 1.45 seconds.
    for (int flight = 0; flight < flights; ++flight) {
        sequence
            ->AppendCallback([prefab, container, startPos, endPos, endScale] {
                SpawnFlyIcon(prefab, container, startPos, endPos, endScale);
            })
            .AppendInterval(kFlyIconSpacingSeconds);
    }
    // The last icon has landed by now; its container copy goes with the flight.
    sequence->AppendInterval(kFlyIconSeconds).AppendCallback([container, callback] {
        DestroyAtFrameEnd(container);
        SomeExtend::MyInvoke(callback);
    });
    sequence->SetLink(container);
}

void TipUIManagerCtrl::FlyAddObj(const plat::Ref<plat::Node>& prefab, plat::Vector3 startPos,
                                 plat::Vector3 endPos, int count, const Callback& callback) {
    FlyAddObj(prefab, startPos, endPos, count, kPlainScale, callback);
}

void TipUIManagerCtrl::FlyAddObjHaveScale(const plat::Ref<plat::Node>& prefab, plat::Vector3 startPos,
                                          plat::Vector3 endPos, int count, float endScale,
                                          const Callback& callback) {
    FlyAddObj(prefab, startPos, endPos, count, endScale, callback);
}

void TipUIManagerCtrl::SpawnFlyIcon(const plat::Ref<plat::Node>& prefab,
                                    const plat::Ref<plat::Node>& container, plat::Vector3 startPos,
                                    plat::Vector3 endPos, float endScale) {
    const plat::Ref<plat::Node> icon = ProjectCommonFunction::CreateObj(prefab, container, startPos, true);
    if (!icon) {
        return;
    }
    plat::anim::Tweens::Scale(icon, endScale, kFlyIconSeconds);
    // Moving and scaling take the same time, so the icon has its end size when it arrives and is
    // removed.
    plat::anim::Tweens::Move(icon, endPos, kFlyIconSeconds)->OnComplete([icon] { DestroyAtFrameEnd(icon); });
}

void TipUIManagerCtrl::ShowFlyText(plat::Vector3 pos, const std::string& text) {
    ShowFlyText(pos, text, kDefaultFlyTextHeight, {});
}

void TipUIManagerCtrl::ShowFlyText(plat::Vector3 pos, const std::string& text, float moveheight) {
    ShowFlyText(pos, text, moveheight, {});
}

void TipUIManagerCtrl::ShowFlyText(plat::Vector3 pos, const std::string& text,
                                   const plat::Ref<plat::Node>& prefab) {
    ShowFlyText(pos, text, kDefaultFlyTextHeight, prefab);
}

// The other overloads end here. An empty prefab means that the template's own label is used.
void TipUIManagerCtrl::ShowFlyText(plat::Vector3 pos, const std::string& text, float moveheight,
                                   const plat::Ref<plat::Node>& prefab) {
    if (!_flyText) {
        return;
    }
    const plat::Ref<plat::Node> copy = ProjectCommonFunction::CreateObj(_flyText, node(), pos, true);
    if (!copy) {
        return;
    }
    // A prefab is placed inside the copy, so destroying the copy later removes it as well.
    const plat::Ref<plat::Node> label =
        prefab ? ProjectCommonFunction::CreateLocalObj(prefab, copy, plat::Vector3{}, true)
               : copy->Find(kLabelPath);
    if (!label) {
        // The copy is otherwise destroyed by the rise of its label, so without a label it has to
        // be removed here.
        DestroyAtFrameEnd(copy);
        return;
    }
    label->SetActive(true);
    // A prefab without a Text component still rises and is cleaned up; it just shows no text and
    // does not fade.
    if (const auto textLabel = label->GetComponent<plat::ui::Text>()) {
        textLabel->SetText(text);
        plat::anim::Tweens::Fade(textLabel, kTransparent, kFlyTextFadeSeconds)
            ->SetDelay(kFlyTextFadeDelaySeconds);
    }
    plat::anim::Tweens::LocalMoveY(label, moveheight, kFlyTextRiseSeconds)
        ->SetEase(plat::anim::Ease::OutCirc)
        .OnComplete([copy] { DestroyAtFrameEnd(copy); });
}

// No timer is involved: the tip stays until HiddenTip, and a further call moves it.
void TipUIManagerCtrl::ShowHandTip(plat::Vector3 pos) {
    if (!_handTip) {
        return;
    }
    _handTip->SetActive(true);
    _handTip->SetPosition(pos);
}

void TipUIManagerCtrl::HiddenTip() {
    if (_handTip) {
        _handTip->SetActive(false);
    }
}

} // namespace bingo
