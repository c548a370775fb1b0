/*
 * Runs one level-up from opening to hand-over. Show writes the level and its event into the new
 * screen, and Start reads them: it rolls the amounts, fills the slots and builds one timeline that
 * ends in the flights and then the pay. The three rolled counts are the shared state: display,
 * flights, pay and observer take the same numbers, so the roll happens once and before the rest.
 * The pay brings up Continue, whose tap passes the closing step to the summary's chain.
 */
#include "progress/PlayerLevelUpUICtrl.h"

#include "data/player/KXDataManager.h"
#include "data/player/KXSyncFunction.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/GuardedCall.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstValue.h"
#include "framework/SchudleManger.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Delegate.h"
#include "platform/core/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/ProgressHooks.h"
#include "progress/SummaryRewards.h"
#include "progress/SummaryUICtrl.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "session/TopBarCtrl.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SoundType.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace bingo {
namespace {

void PlayRewardSound() {
    KXCommonFunction::PlaySound(SoundType::reward);
}

// The first range of the kind in the row, if any.
std::optional<RangeToolsItem> FirstOfKind(const PlayerLevelUpData& row, ItemType type) {
    const auto found = std::ranges::find(row.rewardItems, type, &RangeToolsItem::type);
    return found == row.rewardItems.end() ? std::nullopt : std::optional(*found);
}

// A random count from countMin to countMax, both included.
std::int32_t RollCount(const RangeToolsItem& range) {
    // The upper bound of an integer Range is left out, hence the + 1: a range of 2 to 5 calls
    // Range(2, 6) and gives 2, 3, 4 or 5.
    return plat::Random::Range(range.countMin, range.countMax + 1);
}

} // namespace

void PlayerLevelUpUICtrl::Show(std::int32_t level, std::int32_t eventId) {
    UIManager& screens = UIManager::instance();
    // The screen of the level before may still be closing: the next level gets a fresh one, not that copy
    // with its timeline played.
    if (const auto shown = screens.FindItem(UITypeDefine::PlayerUpLevelUI); shown && shown->uiObj) {
        screens.Close(UITypeDefine::PlayerUpLevelUI);
    }
    // The level and the event id have to be in place before Start runs, since Start looks up the
    // row by _showLevel. Otherwise the screen would celebrate the default level 1 and its pay
    // would remove event 0.
    screens.OpenUI(UITypeDefine::PlayerUpLevelUI, {}, [level, eventId](const plat::Ref<plat::Node>& screen) {
        if (const auto levelUp = screen->GetComponent<PlayerLevelUpUICtrl>()) {
            levelUp->_showLevel = level;
            levelUp->eventId_ = eventId;
        }
    });
}

void PlayerLevelUpUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    TopBarCtrl::AttachTo(node()->Find("TopBarPos"));
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>());
}

void PlayerLevelUpUICtrl::Start() {
    _levelUpdateData = KXDataManager::GetPlayerLevelUpdata(_showLevel);
    // The order matters: the roll needs the row, FillScreen prints the rolled counts, and
    // PlayCelebration animates just the slots that FillScreen left active.
    RollRewards();
    FillScreen();
    PlayCelebration();
    TopBarCtrl::HideenPlayerAndSet();
}

void PlayerLevelUpUICtrl::RollRewards() {
    _coinCount = 0;
    _diamonCount = 0;
    _powerCount = 0;
    // Without a row the amounts stay 0 and the three slots are hidden, but the timeline still
    // reaches PayRewards, so the event is removed and Continue appears.
    if (!_levelUpdateData) {
        return;
    }
    if (const auto coins = FirstOfKind(*_levelUpdateData, ItemType::Coin)) {
        _coinCount = RollCount(*coins);
    }
    // For gems the row only says whether there are any; its range is not used. Level 7 with a
    // Diamond entry gives 7 gems.
    if (RowHas(ItemType::Diamond)) {
        _diamonCount = _showLevel;
    }
    if (const auto powers = FirstOfKind(*_levelUpdateData, ItemType::Power)) {
        _powerCount = RollCount(*powers);
    }
}

bool PlayerLevelUpUICtrl::RowHas(ItemType type) const {
    return _levelUpdateData && FirstOfKind(*_levelUpdateData, type).has_value();
}

void PlayerLevelUpUICtrl::FillScreen() {
    // Slots are matched by position: the children of _allRewardItems must stand in the order of
    // _rewardTypes, that is coins, gems, power-up units.
    for (std::size_t i = 0; i < _rewardTypes.size(); ++i) {
        if (const auto slot = _allRewardItems->GetChild(static_cast<int>(i))) {
            // Visibility follows the row's kinds and not the amounts, so a range that rolls 0
            // still shows its slot with a zero count.
            slot->SetActive(RowHas(_rewardTypes[i]));
        }
    }
    _coinRewardsCount->SetText(ProjectCommonFunction::GetMonoyString(_coinCount));
    _diamonRewardsCount->SetText(ProjectCommonFunction::GetMonoyString(_diamonCount));
    _powerRewardsCount->SetText(ProjectCommonFunction::GetMonoyString(_powerCount));
    _levelText->SetText(std::to_string(_showLevel));
    // Only the starting place, half the screen's width and height from the parent's origin;
    // PlayCelebration later moves the text to local zero.
    _levelText->node()->SetLocalPosition({static_cast<float>(ProjectConstValue::screenWidth / 2),
                                          static_cast<float>(ProjectConstValue::screenHeight / 2), 0.0F});
}

// Plays one step after another, so the length depends on the active slots. With three of them the
// sound comes at 1.0 s, the slots end at 2.5 s, the text arrives at 3.6 s, the flights start there
// and the pay follows at 5.1 s.
void PlayerLevelUpUICtrl::PlayCelebration() {
    const plat::Ref<PlayerLevelUpUICtrl> self = plat::RefOf(*this);
    auto sequence = plat::anim::Tweens::CreateSequence();
    sequence->AppendInterval(static_cast<float>(kSoundSeconds)).AppendCallback([] {
        KXCommonFunction::PlaySound(SoundType::level_up);
    });
    for (int i = 0; i < _allRewardItems->childCount(); ++i) {
        const plat::Ref<plat::Node> slot = _allRewardItems->GetChild(i);
        if (!slot->activeSelf()) {
            continue;
        }
        // Set at once for every active slot, before its turn in the timeline, so that each one
        // shrinks from three times its size to normal while it fades in.
        slot->SetLocalScale(kSlotStartScale);
        sequence->Append(plat::anim::Tweens::Scale(slot, 1.0F, static_cast<float>(kSlotSeconds)))
            .Join(plat::anim::Tweens::Fade(slot->GetComponent<plat::ui::CanvasGroup>(), 1.0F,
                                           static_cast<float>(kSlotSeconds)));
    }
    sequence->AppendInterval(static_cast<float>(kSlotsRestSeconds))
        .Append(plat::anim::Tweens::LocalMove(_levelText->node(), plat::Vector3::zero(),
                                              static_cast<float>(kLevelTextMoveSeconds)))
        .AppendCallback([self] { self->FlyRewards(); })
        .AppendInterval(static_cast<float>(kPaySeconds))
        .AppendCallback([self] { self->PayRewards(); });
    // Ties the timeline, and with it the pay, to the screen's node. The pending event is removed
    // in that same pay, so amounts and event stay in step if the screen goes early.
    sequence->SetLink(node());
}

void PlayerLevelUpUICtrl::FlyRewards() {
    // Goes through the scheduler and is set before the bar check, so the sound also comes when
    // there is nothing to fly to.
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&PlayRewardSound>(), kRewardSoundSeconds);
    // The flights only show: the pay does not wait for them. Without a bar there are none.
    if (!TopBarCtrl::instance()) {
        return;
    }
    const std::array<plat::Ref<plat::ui::Image>, 3> icons{_coinRewardsIcon, _diamonRewardsIcon,
                                                          _powerRewardsIcon};
    const std::array<std::int32_t, 3> counts{_coinCount, _diamonCount, _powerCount};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const plat::Ref<plat::Node> target = RoundHooks::topBar().GetIconByType(_rewardTypes[i]);
        // A kind with amount 0, or one without an icon in the bar, gets no flight; its amount is
        // still handled by PayRewards.
        if (counts[i] > 0 && target) {
            TipUIManagerCtrl::instance().FlyAddObjHaveScale(icons[i]->node(), icons[i]->node()->position(),
                                                            target->position(), counts[i], kFlyEndScale);
        }
    }
}

void PlayerLevelUpUICtrl::PayRewards() {
    PlayerDataManager::ChangeCoin(_coinCount, true, true);
    PlayerDataManager::ChangeDiamon(_diamonCount, true, true);
    SummaryRewards::SpreadPowerUnits(_powerCount);
    GuardedCall(ProgressHooks::chainObserver().OnLevelUpPay, _showLevel, _coinCount, _diamonCount,
                _powerCount);
    // Paid: the level-up is done with, and a restart no longer shows it.
    CanSaveEventManager::instance().RemoveEvent(eventId_, true);
    // Uploaded and saved after the three amounts have been changed, so that both work on the new
    // wallet.
    KXSyncFunction::SendSyncWealth();
    PlayerData::Save(true);
    ShowContinue();
}

void PlayerLevelUpUICtrl::ShowContinue() {
    // Reached from PayRewards alone, so this activation of Continue follows the pay; Share gives
    // way to it.
    _continueButton->node()->SetActive(true);
    plat::anim::Tweens::Fade(_continueButton->node()->GetComponent<plat::ui::Image>(), 1.0F,
                             static_cast<float>(kContinueFadeSeconds))
        ->SetLink(node());
    _shareButton->node()->SetActive(false);
}

void PlayerLevelUpUICtrl::OnShareButtonClick() {
    UIManager::instance().OpenUI(UITypeDefine::ShareAndGiftUI);
}

void PlayerLevelUpUICtrl::OnContinueButtonClick() {
    // The screen stays up for kCloseSeconds after the tap, and a second tap in that time would
    // start the chain's next step twice. The flag is not reset, as the screen is on its way out.
    if (isClosing_) {
        return;
    }
    isClosing_ = true;
    const plat::Ref<PlayerLevelUpUICtrl> self = plat::RefOf(*this);
    SummaryUICtrl::DoSummaryCountine(
        [self](const std::function<void()>& next) { self->CloseAndContinue(next); });
}

void PlayerLevelUpUICtrl::CloseAndContinue(const std::function<void()>& next) {
    // Registered before the close: at the same moment the next screen opens before this one goes.
    SchudleManger::instance().Schudle(SchudleManger::Action(next), kCloseSeconds);
    AnimationExtent::ReserverPlay(_content->GetComponent<plat::anim::Animation>());
    UIManager::instance().DelayColse(UITypeDefine::PlayerUpLevelUI, kCloseSeconds);
}

} // namespace bingo
