/*
 * Shows the rules dialog, passing page turns on to the ListSwapShowCtrl found on its list node and
 * delaying its own removal until the closing animation has had time to play.
 */
#include "session/RulerUICtrl.h"

#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SceneExtention.h"

namespace bingo {

void RulerUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>());
}

void RulerUICtrl::Start() {
    _listShowCtrl = _listSwap->GetComponent<ListSwapShowCtrl>();
}

void RulerUICtrl::OnCloseClick() {
    // A second tap during the close would otherwise restart the backward animation and request
    // another close.
    if (!SceneExtention::GetUIIsOpen(node())) {
        return;
    }
    AnimationExtent::ReserverPlay(_content->GetComponent<plat::anim::Animation>());
    UIManager::instance().DelayColse(UITypeDefine::GameRulerUI, kCloseSeconds);
}

void RulerUICtrl::OnPrefClick() {
    _listShowCtrl->ReducePage();
}

void RulerUICtrl::OnNextClick() {
    _listShowCtrl->AddPage();
}

} // namespace bingo
