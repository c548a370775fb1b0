/*
 * Opens the summary's reward box and shows what was drawn, one stack after another. A tap spends
 * the keys and draws through SummaryRewards::OpenBox; the stacks go into boxRewards_, and
 * PlayBoxTimeline plans their whole show in advance, with callbacks that find a stack by its
 * index. A stack's applied flag keeps it from being paid twice: either the timeline applies it
 * after its icon has risen, or ApplyUnappliedBoxRewards pays it without animation when the screen
 * closes first.
 */
#include "data/config/KXConfig.h"
#include "framework/GuardedCall.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/TipUIManagerCtrl.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/ProgressHooks.h"
#include "progress/SummaryUICtrl.h"
#include "round/GameEffectManagerUICtrl.h"
#include "round/KXCommonFunction.h"
#include "services/GameChargeUICtrl.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SoundType.h"

#include <string>

namespace bingo {

// _boxIsOpen is set by a successful draw alone, so a player sent to the shop for keys can tap the
// box again afterwards.
void SummaryUICtrl::OnBoxRewardClick() {
    // Once closing has begun a box opened now could never be applied.
    if (_boxIsOpen || isClosing_) {
        return;
    }
    // When this answers Opened the keys are already spent, so each drawn stack has to reach
    // boxRewards_, from where the timeline or the close pays it.
    const auto draw = SummaryRewards::OpenBox(_boxCount, KXConfig::i().openBoxRewards);
    switch (draw.opening) {
    case SummaryRewards::BoxOpening::TooFewKeys:
        GameChargeUICtrl::Show(CharegeType::Key, {});
        return;
    case SummaryRewards::BoxOpening::NothingToDraw:
        return;
    case SummaryRewards::BoxOpening::Opened:
        _boxIsOpen = true;
        // The list is complete before the timeline is built, because the callbacks keep indexes
        // into it.
        for (const auto& item : draw.rewards) {
            boxRewards_.push_back({item});
        }
        PlayBoxTimeline();
        return;
    }
}

void SummaryUICtrl::PlayBoxTimeline() {
    // Every step is placed on one timeline, so that each moment is counted from the tap.
    auto timeline = plat::anim::Tweens::CreateSequence();
    // Several callbacks capture this, so the timeline is linked to the screen's node instead of
    // running on its own.
    timeline->SetLink(node());
    // The running moment in seconds. It grows by the pauses and delays but not by the rise, so the
    // pause before the next stack is counted from the moment this one appears and can overlap its
    // rise.
    double at = 0.0;
    for (std::size_t i = 0; i < boxRewards_.size(); ++i) {
        if (i > 0) {
            const bool afterCard =
                KXCommonFunction::ToolsKeyToType(boxRewards_[i - 1].item.type) == ItemType::Card;
            at += afterCard ? kBoxPauseAfterCardSeconds : kBoxPauseSeconds;
        }
        at += kBoxClipDelaySeconds;
        timeline->InsertCallback(static_cast<float>(at), [this] {
            AnimationExtent::OrderPlay(_boxRewardIcon->GetComponent<plat::anim::Animation>());
        });
        at += kBoxRewardDelaySeconds;
        // All copies are made while the timeline is being built; the callback below switches each
        // one on at its moment.
        const RewardItem_IC reward = MakeBoxReward(boxRewards_[i].item);
        timeline->InsertCallback(static_cast<float>(at), [copy = reward.self, item = boxRewards_[i].item] {
            KXCommonFunction::PlaySound(SoundType::open_chest);
            copy->SetActive(true);
            GuardedCall(ProgressHooks::chainObserver().OnBoxReward,
                        KXCommonFunction::ToolsKeyToType(item.type), item.count);
        });
        timeline->Insert(static_cast<float>(at),
                         plat::anim::Tweens::Fade(reward.self->GetComponent<plat::ui::CanvasGroup>(), 1.0F,
                                                  static_cast<float>(kBoxFadeSeconds)));
        timeline->Insert(
            static_cast<float>(at),
            plat::anim::Tweens::LocalMoveY(reward.self, kBoxRiseHeight, static_cast<float>(kBoxRiseSeconds)));
        // Paying, the XP step and the removal of the copy are counted from the end of the rise,
        // not from one another.
        const double risen = at + kBoxRiseSeconds;
        timeline->InsertCallback(static_cast<float>(risen), [this, i] { ApplyBoxReward(i); });
        timeline->InsertCallback(static_cast<float>(risen + kBoxXpStepSeconds),
                                 [this, i] { RunBoxXpStep(i); });
        timeline->InsertCallback(static_cast<float>(risen + kBoxRewardLingerSeconds),
                                 [copy = reward.self] { plat::World::Instance().Destroy(copy); });
    }
}

SummaryUICtrl_Base::RewardItem_IC SummaryUICtrl::MakeBoxReward(const ToolsItem& item) {
    const RewardItem_IC reward(
        ProjectCommonFunction::CreateLocalObj(_rewardItem, _boxReward->node(), {0.0F, 0.0F, 0.0F}, false));
    reward.icon->SetSprite(KXCommonFunction::LoadSpriteByType(KXCommonFunction::ToolsKeyToType(item.type)));
    reward.icon->SetNativeSize();
    reward.count->SetText(std::to_string(item.count));
    // The start value for the fade to 1 in PlayBoxTimeline.
    reward.self->GetComponent<plat::ui::CanvasGroup>()->SetAlpha(0.0F);
    return reward;
}

// Each kind except Xp is marked before its pay begins, so a close during its flight or overlay
// does not pay it a second time.
void SummaryUICtrl::ApplyBoxReward(std::size_t index) {
    BoxReward& reward = boxRewards_[index];
    if (reward.applied) {
        return;
    }
    const ItemType type = KXCommonFunction::ToolsKeyToType(reward.item.type);
    const std::int32_t count = reward.item.count;
    const plat::Vector3 from = _boxRewardIcon->position();
    switch (type) {
    case ItemType::Coin:
    case ItemType::Diamond:
        MarkApplied(reward);
        KXCommonFunction::ChangePlayerItemDataFlyObj(type, count, from);
        return;
    // The stack stays unmarked while the icon flies, so a close in that time still credits it
    // through ApplyUnappliedBoxRewards.
    case ItemType::Xp:
        // Applied by its XP step, once the icon has landed.
        TipUIManagerCtrl::instance().FlyAddObjHaveScale(_xpRewardsIcon->node(), from, _levelStart->position(),
                                                        count, kFlyEndScale);
        return;
    case ItemType::Card: {
        MarkApplied(reward);
        // The cards are drawn once and the same list is shown and collected, so the overlay and
        // the album agree.
        const auto cards = KXCommonFunction::RandomGetCardReward(count);
        if (const auto overlay = GameEffectManagerUICtrl::instance()) {
            overlay->ShowCollectCard(cards, [cards] { KXCommonFunction::ChangeCardCollectData(cards); });
        } else {
            KXCommonFunction::ChangeCardCollectData(cards);
        }
        return;
    }
    case ItemType::Power:
        MarkApplied(reward);
        KXCommonFunction::FlyObjToTopBar(type, count, from,
                                         [count] { SummaryRewards::SpreadPowerUnits(count); });
        return;
    default:
        // Shown, not applied.
        MarkApplied(reward);
        return;
    }
}

// The timeline schedules this for every stack, hence the test of the kind. An Xp stack already
// credited by the close is skipped as well.
void SummaryUICtrl::RunBoxXpStep(std::size_t index) {
    BoxReward& reward = boxRewards_[index];
    if (reward.applied || KXCommonFunction::ToolsKeyToType(reward.item.type) != ItemType::Xp) {
        return;
    }
    MarkApplied(reward);
    // MakeXpStep has changed the data before the bar starts to move. Nothing waits for this
    // animation, so its sequence is dropped.
    static_cast<void>(LerpUpdateLevelSlider(SummaryRewards::MakeXpStep(reward.item.count)));
}

void SummaryUICtrl::MarkApplied(BoxReward& reward) {
    reward.applied = true;
    GuardedCall(ProgressHooks::chainObserver().OnBoxRewardApplied,
                KXCommonFunction::ToolsKeyToType(reward.item.type), reward.item.count);
}

// With four stacks drawn and two applied, the other two are paid here. Marking them also turns
// timeline callbacks that still fire during the closing delay into no-ops.
void SummaryUICtrl::ApplyUnappliedBoxRewards() {
    for (BoxReward& reward : boxRewards_) {
        if (!reward.applied) {
            MarkApplied(reward);
            static_cast<void>(SummaryRewards::ApplyBoxRewardAtOnce(reward.item));
        }
    }
}

} // namespace bingo
