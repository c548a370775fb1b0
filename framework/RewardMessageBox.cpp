/*
 * Runs the reward box from opening to closing. ShowAndSendReward opens the screen and copies the
 * request into the component; Start then shows the count and schedules the coin grant, so the
 * fields must be filled before Start reads them. CloseUI plays the panel out and schedules the
 * callback and the actual close.
 */
#include "framework/RewardMessageBox.h"

#include "framework/FrameworkHooks.h"
#include "framework/GuardedCall.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/core/Delegate.h"
#include "toolkit/AnimationExtent.h"

namespace bingo {

void RewardMessageBox::ShowAndSendReward(int count, plat::Vector3 targetPos, const Callback& callbck,
                                         const std::string& tipString, bool isGetReward) {
    if (count <= 0) {
        return;
    }
    // Everything is captured by value, because the caller's references may be gone by the time the
    // screen is handed over.
    UIManager::instance().OpenUI(UITypeDefine::RewardMessageBox, {},
                                 [=](const plat::Ref<plat::Node>& screen) {
                                     if (const auto box = screen->GetComponent<RewardMessageBox>()) {
                                         box->count = count;
                                         box->callback = callbck;
                                         box->tipString = tipString;
                                         box->isGetReward = isGetReward;
                                         box->_targetPos = targetPos;
                                     }
                                 });
}

void RewardMessageBox::Awake() {
    // The other widgets are looked up below this node, so it has to be found first.
    _content = node()->Find("Content");
    _rewardCount = _content->Find("RewardItem/count")->GetComponent<plat::ui::Text>();
    _rewardIcon = _content->Find("RewardItem/icon")->GetComponent<plat::ui::Image>();
    _tipText = _content->Find("TipText")->GetComponent<plat::ui::Text>();
    _sureButton = _content->Find("Sure")->GetComponent<plat::ui::Button>();
    _sureButton->onClick().AddListener(plat::Delegate<void()>::Bind<&RewardMessageBox::CloseUI>(*this));
    _sureButton->node()->SetActive(false);
}

void RewardMessageBox::Start() {
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>());
    _rewardCount->SetText(std::to_string(count));
    // The grant holds the count, not the box: it is made also after the box has gone.
    const std::int64_t granted = count;
    // With both delays at 0.5, a CloseUI 0.2 seconds after Start leads to the callback at 0.7,
    // after the grant at 0.5. Making kCloseSeconds shorter than kGrantSeconds could let the
    // callback run before the coins arrive.
    SchudleManger::instance().Schudle(
        SchudleManger::Action([granted] { FrameworkHooks::GrantCoins(granted); }), kGrantSeconds);
}

void RewardMessageBox::ShowSureButton() {
    _sureButton->node()->SetActive(true);
    AnimationExtent::OrderPlay(_sureButton->node()->GetComponent<plat::anim::Animation>());
}

void RewardMessageBox::CloseUI() {
    if (closing_) {
        return;
    }
    // Never reset: a box closes once, and a second press during the closing clip cannot schedule a
    // second callback.
    closing_ = true;
    AnimationExtent::ReserverPlay(_content->GetComponent<plat::anim::Animation>());
    // This action is bound to the box, so its node is passed along with it; the grant in Start
    // holds no box and passes none.
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&RewardMessageBox::CallBackAndClose>(*this),
                                      kCloseSeconds, plat::Ref<plat::Object>(node()));
}

void RewardMessageBox::CallBackAndClose() {
    // The close destroys the box: its callback is taken first, and closing does not wait on it.
    const Callback caller = callback;
    // An exception from the callback ends in GuardedCall, so the Close below is still reached.
    GuardedCall(caller);
    UIManager::instance().Close(UITypeDefine::RewardMessageBox);
}

} // namespace bingo
