/*
 * Runs the round summary screen from opening to close. Start computes and books the round,
 * InitScreen fills the widgets and already credits the experience, and PlaySequence animates the
 * items, doublings, flights, pay-out and level bar before it shows Continue. Coins, gems and
 * power-ups are paid when that sequence reaches PayOut, so the data of the level is ahead of its
 * bar while the wallet waits for the flights. Continue works once: it lists the shows still to
 * come, schedules the next chain step, applies box stacks left over and saves the player's data.
 */
#include "progress/SummaryUICtrl.h"

#include "data/config/KXConst.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "framework/GuardedCall.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/SchudleManger.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/UICommonFunction.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Delegate.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "progress/GameFinishRankUICtrl.h"
#include "progress/KXGameTaskManager.h"
#include "progress/ProgressHooks.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "session/TopBarCtrl.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SoundType.h"

#include <cmath>
#include <string>

namespace bingo {
namespace {

constexpr float kShakeStrength = 90.0F;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0F;

std::string LevelText(std::int32_t level) {
    return "LV." + std::to_string(level);
}

// A tween of the slider's value.
plat::anim::TweenPtr SliderTo(const plat::Ref<plat::ui::Slider>& slider, float value, double seconds) {
    auto tween = plat::anim::Tweens::To<float>([slider] { return slider->value(); },
                                               [slider](float v) { slider->SetValue(v); }, value,
                                               static_cast<float>(seconds));
    tween->SetTarget(slider);
    return tween;
}

} // namespace

// The object can outlive its destruction while something still holds it, so a successful lock is
// not enough. Callers must expect an empty reference.
plat::Ref<SummaryUICtrl> SummaryUICtrl::instance() {
    const auto summary = instance_.lock();
    return summary && !summary->IsDestroyed() ? plat::Ref<SummaryUICtrl>(summary)
                                              : plat::Ref<SummaryUICtrl>();
}

void SummaryUICtrl::Awake() {
    instance_ = std::static_pointer_cast<SummaryUICtrl>(shared_from_this());
    // Runs before the lines below, which use _topBarPos and _content.
    FindObjs();
    InitUIEvent();
    TopBarCtrl::AttachTo(_topBarPos);
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>(), KXConst::ani_DropOpenUI);
}

// Compute has to come before ApplyAtStart, which adds to the very tally Compute reads; the other
// way round the additions would count twice. InitScreen needs both done, and PlaySequence needs
// the items and the XP step that InitScreen prepares.
void SummaryUICtrl::Start() {
    amounts_ = SummaryRewards::Compute(SummaryRewards::Round::Current());
    SummaryRewards::ApplyAtStart(amounts_);
    _coinCount = amounts_.coinCount;
    _diamonCount = amounts_.diamonCount;
    _xpCount = amounts_.xpCount;
    _bingoCount = amounts_.bingoCount;
    _boxCount = amounts_.boxCount;
    _powerCount = amounts_.powerCount;
    InitScreen();
    PlaySequence();
    TopBarCtrl::HideenPlayerAndSet();
}

// The level text and slider are set before MakeXpStep runs further down, so they show the state
// from before this round's experience.
void SummaryUICtrl::InitScreen() {
    _levelText->SetText(LevelText(PlayerData::i()->playerLevel));
    // ApplyAtStart has already counted this round, so one play is taken off: on the third play at
    // a level the bar starts from the progress for 2.
    _levelSlider->SetValue(
        KXDataManager::GetLevelUpProgressForPlayTimes(KXPlayer::i()->nowLevelPlayTimes - 1));
    _coinRewardsCount->SetText(std::to_string(_coinCount));
    _diamonRewardsCount->SetText(std::to_string(_diamonCount));
    _xpRewardsCount->SetText(std::to_string(_xpCount));
    _powerRewardsCount->SetText(std::to_string(_powerCount));
    // Child i of _allRewardItems has to match _rewardTypes[i]. The live tally already contains the
    // computed additions, so an item won by a rank prize alone shows too.
    for (std::size_t i = 0; i < _rewardTypes.size(); ++i) {
        _allRewardItems->GetChild(static_cast<int>(i))
            ->SetActive(KXDataManager::GetNowRounderReward(_rewardTypes[i]) > 0);
    }
    _isShowBingoBall = _bingoCount > 0;
    _backgroundTitle->SetActive(!_isShowBingoBall);
    _bingoRankBall->SetActive(_isShowBingoBall);
    _bingoRankText->SetText(std::to_string(_bingoCount));
    // Credits the doubled experience at once, although the text above shows the plain count until
    // the doubling effect plays. The step is kept for the bar animation later.
    roundXpStep_ = SummaryRewards::MakeXpStep(amounts_.RoundXp());
    _boxReward->node()->SetActive(_boxCount > 0);
    if (_boxCount > 0) {
        // One key per draw, the same number OpenBox checks and spends.
        _costkeyCount->SetText("Cost " + std::to_string(_boxCount));
        _boxReward->onClick().AddListener(
            plat::Delegate<void()>::Bind<&SummaryUICtrl::OnBoxRewardClick>(*this));
    }
}

// Animates a step whose data has already been changed. A step that was not made gives an empty
// pointer, so callers must test the result before appending it.
plat::anim::SequencePtr SummaryUICtrl::LerpUpdateLevelSlider(const SummaryRewards::XpStep& step) {
    if (!step.made) {
        return {};
    }
    auto sequence = plat::anim::Tweens::CreateSequence();
    sequence->SetLink(node());
    sequence->Append(SliderTo(_levelSlider, step.barProgress, kBarMoveSeconds));
    if (step.newLevel) {
        const std::int32_t level = *step.newLevel;
        sequence->AppendInterval(static_cast<float>(kLevelUpPauseSeconds));
        sequence->AppendCallback([text = _levelText, level] { text->SetText(LevelText(level)); });
        // The strength lies on the z axis alone, so the text turns in the plane of the screen.
        sequence->Append(plat::anim::Tweens::ShakeRotation(
            _levelText->node(), static_cast<float>(kLevelShakeSeconds), {0.0F, 0.0F, kShakeStrength},
            kShakeVibrato, kShakeRandomness, true));
        // Joined to the shake, so the bar falls back while the text shakes. It ends at 0 because a
        // level-up resets the experience.
        sequence->Join(SliderTo(_levelSlider, 0.0F, kBarResetSeconds));
    }
    return sequence;
}

// Relies on InitScreen having switched the items on or off.
std::vector<plat::Ref<plat::Node>> SummaryUICtrl::ShownRewardItems() const {
    std::vector<plat::Ref<plat::Node>> shown;
    for (int i = 0; i < _allRewardItems->childCount(); ++i) {
        if (const auto item = _allRewardItems->GetChild(i); item->activeSelf()) {
            shown.push_back(item);
        }
    }
    return shown;
}

void SummaryUICtrl::PlaySequence() {
    auto sequence = plat::anim::Tweens::CreateSequence();
    sequence->SetLink(node());
    sequence->AppendInterval(static_cast<float>(kStartPauseSeconds));
    const auto shown = ShownRewardItems();
    for (const auto& item : shown) {
        // Set now rather than by the tween, so items whose turn comes later wait at the small
        // scale.
        item->SetLocalScale(kItemStartScale);
        // The scale is appended and the fade joined to it, so items appear one after another:
        // three items take three times kItemSeconds.
        sequence->Append(plat::anim::Tweens::Scale(item, 1.0F, static_cast<float>(kItemSeconds)));
        sequence->Join(plat::anim::Tweens::Fade(item->GetComponent<plat::ui::CanvasGroup>(), 1.0F,
                                                static_cast<float>(kItemSeconds)));
    }
    if (!shown.empty()) {
        sequence->AppendInterval(static_cast<float>(kItemsRestSeconds));
    }
    if (amounts_.doubleXp) {
        sequence->AppendCallback([this] {
            // The exchange stores the doubled count and returns the old one: 40 becomes 80 and the
            // text counts from 40 to 80. FlyRewards later uses the stored value.
            const std::int32_t from = std::exchange(_xpCount, amounts_.RoundXp());
            PlayDoubleEffect(ItemType::DoubleXp, _xpRewardsCount->node()->parent(), from, _xpCount);
        });
        // The callback itself takes no time on the sequence, so the interval keeps the next step
        // back until the effect has played.
        sequence->AppendInterval(static_cast<float>(kDoubleSeconds));
    }
    if (amounts_.doubleAllWin) {
        sequence->AppendCallback([this] {
            const std::int32_t gemsFrom = std::exchange(_diamonCount, amounts_.PaidDiamond());
            PlayDoubleEffect(ItemType::DoubleAllWin, _diamonRewardsCount->node()->parent(), gemsFrom,
                             _diamonCount);
            const std::int32_t coinsFrom = std::exchange(_coinCount, amounts_.PaidCoin());
            PlayDoubleEffect(ItemType::DoubleAllWin, _coinRewardsCount->node()->parent(), coinsFrom,
                             _coinCount);
        });
        sequence->AppendInterval(static_cast<float>(kDoubleSeconds));
    }
    sequence->AppendCallback([this] { FlyRewards(); });
    sequence->AppendInterval(static_cast<float>(kRewardSoundSeconds));
    sequence->AppendCallback([] { KXCommonFunction::PlaySound(SoundType::reward); });
    // The two intervals add up to kFlightsSeconds, so the sound falls within the flights without
    // delaying the pay-out.
    sequence->AppendInterval(static_cast<float>(kFlightsSeconds - kRewardSoundSeconds));
    sequence->AppendCallback([this] { PayOut(); });
    // The bar moves from the pay-out; Continue shows when it has ended.
    if (const auto bar = LerpUpdateLevelSlider(roundXpStep_)) {
        sequence->Append(bar);
    }
    sequence->AppendCallback([this] { ShowContinue(); });
}

// With nothing to double there is no effect, for example for gems when DoubleAllWin came in a
// round that won coins alone.
void SummaryUICtrl::PlayDoubleEffect(ItemType icon, const plat::Ref<plat::Node>& item, std::int32_t from,
                                     std::int32_t to) {
    if (to <= 0) {
        return;
    }
    const FlyItem_IC effect(ProjectCommonFunction::CreateObj(_flyItem, node(), item->position(), true));
    effect.icon->SetSprite(KXCommonFunction::LoadSpriteByType(icon));
    effect.icon->SetNativeSize();
    AnimationExtent::OrderPlay(effect.self->GetComponent<plat::anim::Animation>());
    // The item's second child must carry the number's Text; a change to the item's layout has to
    // keep that order.
    const auto count = item->GetChild(1)->GetComponent<plat::ui::Text>();
    // The copied effect is destroyed by the callback of the counting text, so it lasts as long as
    // the number runs.
    UICommonFunction::LerpNumberText(count, from, to, static_cast<float>(kDoubleSeconds), {},
                                     [copy = effect.self] { plat::World::Instance().Destroy(copy); });
}

// Uses the counts the doubling callbacks have updated, so it must come after them in the sequence.
// Experience flies to the level display of this screen, not to the top bar.
void SummaryUICtrl::FlyRewards() {
    auto& tips = TipUIManagerCtrl::instance();
    const auto fly = [&tips](const plat::Ref<plat::ui::Image>& icon, const plat::Ref<plat::Node>& target,
                             std::int32_t count) {
        // Without a top bar its icons are none: those flights are left out.
        if (count > 0 && target) {
            tips.FlyAddObjHaveScale(icon->node(), icon->node()->position(), target->position(), count,
                                    kFlyEndScale);
        }
    };
    const auto& bar = RoundHooks::topBar();
    fly(_coinRewardsIcon, bar.GetIconByType(ItemType::Coin), _coinCount);
    fly(_diamonRewardsIcon, bar.GetIconByType(ItemType::Diamond), _diamonCount);
    fly(_xpRewardsIcon, _levelStart, _xpCount);
    fly(_powerRewardsIcon, bar.GetIconByType(ItemType::Power), _powerCount);
}

// Pays from amounts_ and not from the displayed counts, which are already doubled by now and would
// be doubled again.
void SummaryUICtrl::PayOut() {
    SummaryRewards::PayOut(amounts_);
    GuardedCall(ProgressHooks::chainObserver().OnPayOut, amounts_.PaidCoin(), amounts_.PaidDiamond(),
                amounts_.RoundXp(), amounts_.powerCount);
    ShowRankList();
}

void SummaryUICtrl::ShowContinue() {
    _continueButton->node()->SetActive(true);
    plat::anim::Tweens::Fade(_continueButton->node()->GetComponent<plat::ui::Image>(), 1.0F,
                             static_cast<float>(kContinueFadeSeconds));
    // The task dialog follows some time after the button, and only for online rounds.
    if (KXSwapValue::isPlayOnline) {
        SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&SummaryUICtrl::OpenTaskDialog>(*this),
                                          kTaskDialogSeconds, plat::Ref<plat::Object>(node()));
    }
}

void SummaryUICtrl::OpenTaskDialog() {
    // Tested when the delay is over, so a task finished in the meantime still opens the dialog.
    if (KXGameTaskManager::instance().nowRounderHaveFinish) {
        UIManager::instance().OpenUI(UITypeDefine::GameTaskUI);
    }
}

void SummaryUICtrl::FlyPointText(plat::Vector3 endPos, double time) {
    const auto point = ProjectCommonFunction::CreateObj(_pointRewardsIcon->node(), node(),
                                                        _pointRewardsIcon->node()->position(), true);
    // Strips the copy down to the bare icon. The loop ends because each child is gone at once; a
    // deferred destroy would leave childCount unchanged and loop forever.
    while (point->childCount() > 0) {
        plat::World::Instance().DestroyImmediate(point->GetChild(0));
    }
    plat::anim::Tweens::Move(point, endPos, static_cast<float>(time))->OnComplete([point] {
        plat::World::Instance().Destroy(point);
    });
}

void SummaryUICtrl::ShowRankList() {
    // Set even without rank data, so it tells that the moment of the list has passed, not that a
    // list is on screen.
    _rankListShowPlayed = true;
    if (!_rankDatas) {
        return;
    }
    _gameFinishRankObj->SetActive(true);
    _gameFinishRankObj->GetComponent<GameFinishRankUICtrl>()->InitUI(_rankDatas);
    const auto panel = _gameFinishRankObj->GetComponent<plat::ui::RectTransform>();
    // With a panel 600 wide, the content moves to x -300 and the panel's anchored position to
    // -300, so both slide left together.
    const float halfWidth = panel->rect().width / 2.0F;
    plat::anim::Tweens::LocalMoveX(_content, -halfWidth, static_cast<float>(kRankSlideSeconds));
    plat::anim::Tweens::AnchorPos(panel, {-halfWidth, 0.0F}, static_cast<float>(kRankSlideSeconds));
}

void SummaryUICtrl::HideRankList() {
    if (!_gameFinishRankObj->activeSelf()) {
        return;
    }
    const auto panel = _gameFinishRankObj->GetComponent<plat::ui::RectTransform>();
    // The same panel goes to +300, the opposite side of its anchor from where ShowRankList put it.
    plat::anim::Tweens::AnchorPos(panel, {panel->rect().width / 2.0F, 0.0F},
                                  static_cast<float>(kRankSlideSeconds));
}

void SummaryUICtrl::OnContinueButtonClick() {
    if (isClosing_) {
        return;
    }
    // Blocks a second tap, which would schedule the next step twice, and also stops
    // OnBoxRewardClick from opening the box.
    isClosing_ = true;
    // The list is shared with RunNextStep and built anew for this round. RunNextStep searches it
    // by kind, so the order of the entries does not matter.
    _rewardShows.clear();
    if (amounts_.mapCount > 0) {
        _rewardShows.push_back(ItemType::Map);
    }
    if (_bingoCount > 0) {
        _rewardShows.push_back(ItemType::Bingo);
    }
    // The action holds a reference it can test, rather than a bare this.
    const plat::Ref<SummaryUICtrl> self = plat::RefOf(*this);
    DoSummaryCountine([self](const NextStep& next) {
        if (self) {
            self->CloseAndContinue(next);
        }
    });
}

// The next step waits for kCloseSeconds while the rest of this method runs at once. A level-up
// caused by a leftover Xp stack is therefore stored before RunNextStep looks for it.
void SummaryUICtrl::CloseAndContinue(const NextStep& next) {
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>(), KXConst::ani_DropCloseUI);
    // Registered before the close, so that at the same moment the next screen opens before this one goes.
    SchudleManger::instance().Schudle(SchudleManger::Action([next] { next(); }), kCloseSeconds);
    UIManager::instance().DelayColse(UITypeDefine::SummaryUI, kCloseSeconds);
    HideRankList();
    ApplyUnappliedBoxRewards();
    // Both saves come after the leftover box stacks, which can change the experience in PlayerData
    // and the play count in KXPlayer.
    PlayerData::Save(false);
    KXPlayer::Save(true);
}

} // namespace bingo
