/*
 * Asks for a rating and offers coins to a player who agreed and came back to the app. The choice
 * is kept in PlayerData's rateGameSate, which links the Yes tap to the later focus event:
 * OnApplicationFocus schedules OfferReward, which checks the choice and hands PayReward to the
 * reward dialog. Each step first checks that the prompt is still open, apart from PayReward, which
 * does not use the prompt.
 */
#include "session/RateGameUI2Ctrl.h"

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/player/KXSyncFunction.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "framework/ProjectConfig.h"
#include "framework/ProjectConstString.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/core/Delegate.h"
#include "platform/device/UrlOpener.h"
#include "round/GameEffectManagerUICtrl.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SceneExtention.h"
#include "toolkit/SoundManager.h"
#include "toolkit/SoundType.h"

#include <vector>

namespace bingo {

void RateGameUI2Ctrl::Start() {
    _ontent = node()->Find("Content");
    yesButton_ = _ontent->Find("Yes")->GetComponent<plat::ui::Button>();
    noButton_ = _ontent->Find("No")->GetComponent<plat::ui::Button>();
    yesButton_->onClick().AddListener(plat::Delegate<void()>::Bind<&RateGameUI2Ctrl::OnYesClick>(*this));
    noButton_->onClick().AddListener(plat::Delegate<void()>::Bind<&RateGameUI2Ctrl::OnNoClick>(*this));
    AnimationExtent::OrderPlay(_ontent->GetComponent<plat::anim::Animation>());
    SoundManager::instance().PlayEffect(SoundType::menu_open);
}

void RateGameUI2Ctrl::OnNoClick() {
    if (!SceneExtention::GetUIIsOpen(node())) {
        return;
    }
    PlayerData::i()->rateGameSate = kRefused;
    Close();
}

void RateGameUI2Ctrl::OnYesClick() {
    if (!SceneExtention::GetUIIsOpen(node())) {
        return;
    }
    // Recorded before the store page opens, so that the return of the focus finds the consent. The
    // prompt is left open, since OfferReward does nothing for a closed one.
    PlayerData::i()->rateGameSate = kAgreed;
    plat::UrlOpener::Open(ProjectConstString::AppMarkAppUrl());
}

void RateGameUI2Ctrl::OnApplicationFocus(bool hasFocus) {
    // Losing the focus is ignored. A return without consent still schedules the offer, which then
    // ends at its own check.
    if (!hasFocus || !SceneExtention::GetUIIsOpen(node())) {
        return;
    }
    // Owned by the prompt; the first offer closes it, so a later one finds it closing and does nothing.
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&RateGameUI2Ctrl::OfferReward>(*this),
                                      kRewardDelaySeconds, plat::Ref<plat::Object>(node()));
}

void RateGameUI2Ctrl::OfferReward() {
    // Checked again because the prompt can be closed during the delay, for example by a No.
    if (!SceneExtention::GetUIIsOpen(node()) || PlayerData::i()->rateGameSate != kAgreed) {
        return;
    }
    if (const auto effects = GameEffectManagerUICtrl::instance()) {
        effects->ShowRewardTip("Reward", "",
                               std::vector{ToolsItem(ItemType::Coin, ProjectConfig::rateGameReward)},
                               &RateGameUI2Ctrl::PayReward);
    }
    // The prompt closes whether or not the effects overlay was there to show the dialog.
    Close();
}

// Static because the dialog may be confirmed after the prompt is gone. The coins are added before
// the wealth sync is sent.
void RateGameUI2Ctrl::PayReward() {
    PlayerDataManager::ChangeCoin(ProjectConfig::rateGameReward, true, true);
    KXSyncFunction::SendSyncWealth();
}

void RateGameUI2Ctrl::Close() {
    if (!SceneExtention::GetUIIsOpen(node())) {
        return;
    }
    SoundManager::instance().PlayEffect(SoundType::menu_close);
    AnimationExtent::ReserverPlay(_ontent->GetComponent<plat::anim::Animation>());
    // The removal waits kCloseSeconds so that the animation can play backward first.
    UIManager::instance().DelayColse(UITypeDefine::GameRateUI, kCloseSeconds);
}

} // namespace bingo
