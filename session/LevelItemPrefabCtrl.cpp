/*
 * Fills one recycled room card from a config row and turns it between its picture side and its
 * rules side. Init rewrites the level-bound parts and cancels what the card's former row left
 * pending. The two turn clicks and Init share one scheduled call, ShowLockWhenClosed, and
 * _isOpenLevel, set by Init, decides whether that call brings the lock back.
 */
#include "session/LevelItemPrefabCtrl.h"

#include "data/config/KXConst.h"
#include "data/player/PlayerData.h"
#include "data/storage/PlazzRecord.h"
#include "framework/ResourceManager.h"
#include "framework/SchudleManger.h"
#include "platform/anim/Animation.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "toolkit/AnimationExtent.h"

#include <string>

namespace bingo {
namespace {

constexpr std::string_view kPayoutText = "Cout";

void SetPayout(const plat::Ref<plat::Node>& payout, const std::string& text) {
    if (const auto cout = payout->Find(kPayoutText)) {
        if (const auto label = cout->GetComponent<plat::ui::Text>()) {
            label->SetText(text);
        }
    }
}

} // namespace

void LevelItemPrefabCtrl::Awake() {
    FindObjs();
    InitUIEvent();
}

void LevelItemPrefabCtrl::Init(const GameLevelConfig& levelConfig) {
    _costCout->SetText(std::to_string(levelConfig.cost));
    CreatePayOuts(levelConfig);
    const auto record = PlazzRecord::GetRecoder(levelConfig.level);
    // A room without a record counts as 0: with a mapCount of 12 the label reads "0/12".
    const int got = record ? record->nowGetPlazzCount : 0;
    _mapRewardCout->SetText(std::to_string(got) + "/" + std::to_string(levelConfig.mapCount));

    // The unlock level itself opens the room: a row with unLockLevel 5 is locked at player level 4
    // and open at 5.
    _isOpenLevel = PlayerData::i()->playerLevel >= levelConfig.unLockLevel;
    _lock->SetActive(!_isOpenLevel);
    if (!_isOpenLevel) {
        _unlockText->SetText(std::string(kUnlockPrefix) + std::to_string(levelConfig.unLockLevel));
    }
    _contentBackground->SetSprite(LoadLevelSpriteByLevel(levelConfig.level));

    // A recycled card may have been turned, or be waiting to show its lock again.
    SchudleManger::instance().UnSchudle(
        SchudleManger::Action::Bind<&LevelItemPrefabCtrl::ShowLockWhenClosed>(*this));
    AnimationExtent::MyStop(node()->GetComponent<plat::anim::Animation>(), true);
}

void LevelItemPrefabCtrl::CreatePayOuts(const GameLevelConfig& levelConfig) {
    SetPayout(_payoutsDiamon, levelConfig.payoutsDiamon);
    SetPayout(_payoutsCoin, levelConfig.payoutsCoin);
    SetPayout(_payoutsXp, levelConfig.payoutsXp);
}

plat::Ref<plat::Sprite> LevelItemPrefabCtrl::LoadLevelSpriteByLevel(std::int32_t level) {
    return ResourceManager::instance().LoadMulitSprite(KXConst::atlasBundleName, kLevelAtlas,
                                                       std::to_string(level));
}

void LevelItemPrefabCtrl::OnContentTipClick() {
    // Turned again within kLockReturnSeconds of turning back, the card would otherwise get its
    // lock drawn over the rules side.
    SchudleManger::instance().UnSchudle(
        SchudleManger::Action::Bind<&LevelItemPrefabCtrl::ShowLockWhenClosed>(*this));
    AnimationExtent::OrderPlay(node()->GetComponent<plat::anim::Animation>());
    // Locked rooms can be read too; _isOpenLevel stays as it was, so the lock can return later.
    _lock->SetActive(false);
}

void LevelItemPrefabCtrl::OnRulerBackClick() {
    AnimationExtent::ReserverPlay(node()->GetComponent<plat::anim::Animation>());
    // The wait gives the backward animation time to run before the lock reappears.
    SchudleManger::instance().Schudle(
        SchudleManger::Action::Bind<&LevelItemPrefabCtrl::ShowLockWhenClosed>(*this), kLockReturnSeconds,
        plat::Ref<plat::Object>(node()));
}

void LevelItemPrefabCtrl::ShowLockWhenClosed() {
    if (!_isOpenLevel) {
        _lock->SetActive(true);
    }
}

} // namespace bingo
