/*
 * Moves the player one step along an endless board that is shown a page at a time. Start mends the
 * stored progress, draws the page around the current step and, after a short delay, either jumps
 * to the next item or, from a page's last step, turns to a new page with newly drawn rewards. The
 * step and the page's reward list live in KXPlayer and drive both drawing and paying, so they must
 * be valid before either. Each landing is told to the observer, and Continue then closes the
 * screen and resumes the chain.
 */
#include "progress/SmallLevelUICtrl.h"

#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/KXSyncFunction.h"
#include "framework/GuardedCall.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectExtent.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Sequence.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHooks.h"
#include "progress/SummaryRewards.h"
#include "progress/SummaryUICtrl.h"
#include "round/GameEffectManagerUICtrl.h"
#include "round/KXCommonFunction.h"
#include "session/TopBarCtrl.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/AttachDataExtention.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bingo {
namespace {

// The attached values of a step item besides its binder: its step number and its reward icon.
constexpr const char* kLevelKey = "level";
constexpr const char* kRewardKey = "re";

bool IsPageReward(ItemType type) {
    return std::ranges::find(SmallLevelUICtrl::kPrefabTypes, type) != SmallLevelUICtrl::kPrefabTypes.end();
}

// The exact size and the known kinds both matter: RewardIndex indexes this list unchecked, and
// ShowStep turns a kind into the child number of its prefab, which would lie past the last prefab
// for an unknown kind.
bool IsValidRewardList(const std::optional<std::vector<ItemType>>& rewards) {
    return rewards && rewards->size() == SmallLevelUICtrl::kPageRewards &&
           std::ranges::all_of(*rewards, IsPageReward);
}

std::shared_ptr<SmallLevelUICtrl_Base::LevelItem_IC> BinderOf(const plat::Ref<plat::Node>& item) {
    using LevelItem = SmallLevelUICtrl_Base::LevelItem_IC;
    return ProjectExtent::GetItemCtrl<LevelItem>(
        item, [](const plat::Ref<plat::Node>& root) { return std::make_shared<LevelItem>(root); });
}

void PayCards(std::int32_t count) {
    // Drawn once and shared by both branches, so the cards shown are the cards added. With an
    // overlay the collection changes in its callback; without one it changes at once, and the
    // reward is not lost.
    const auto cards = KXCommonFunction::RandomGetCardReward(count);
    if (const auto overlay = GameEffectManagerUICtrl::instance()) {
        overlay->ShowCollectCard(cards, [cards] { KXCommonFunction::ChangeCardCollectData(cards); });
    } else {
        KXCommonFunction::ChangeCardCollectData(cards);
    }
}

} // namespace

// Gives the number of steps before the page, so the page's first step is this plus 1. Steps count
// from 1, hence the - 1: if a page had 10 steps, step 10 would give 0 and step 11 would give 10.
std::int32_t SmallLevelUICtrl::PageStart(std::int32_t step) {
    return (step - 1) / kPageSteps * kPageSteps;
}

std::size_t SmallLevelUICtrl::ItemIndex(std::int32_t step) {
    return static_cast<std::size_t>((step - 1) % kPageSteps);
}

bool SmallLevelUICtrl::IsRewardStep(std::int32_t step) {
    return step % kRewardEvery == 0;
}

// Counts the reward steps before this one on its page. With 10 steps a page and a reward every 5,
// step 5 has item index 4 and gives 0, and step 10 has item index 9 and gives 1. The result must
// stay below kPageRewards.
std::size_t SmallLevelUICtrl::RewardIndex(std::int32_t step) {
    return ItemIndex(step) / static_cast<std::size_t>(kRewardEvery);
}

plat::Vector3 SmallLevelUICtrl::NumberScale(std::int32_t step) {
    const std::size_t digits = std::to_string(step).size();
    if (digits <= 2) {
        return plat::Vector3::one();
    }
    // Longer numbers shrink to fit the same item: 99 keeps full size, 100 gets 0.8, 1000 gets 0.7,
    // and from six digits on it stays at 0.5.
    const float scale = digits == 3 ? 0.8F : digits == 4 ? 0.7F : digits == 5 ? 0.6F : 0.5F;
    return {scale, scale, 0.0F};
}

void SmallLevelUICtrl::CreateSmallLevelReward() {
    std::vector<ItemType> shuffled(kPrefabTypes.begin(), kPrefabTypes.end());
    SomeExtend::RandomConfuse(shuffled, 0);
    std::vector<ItemType> rewards;
    for (std::size_t index = 0; index < kPageRewards; ++index) {
        // Taking the shuffled kinds in turn means that none repeats until each has been used; the
        // modulo wraps round if a page has more rewards than there are kinds.
        rewards.push_back(shuffled[index % shuffled.size()]);
    }
    KXPlayer::i()->smallLevelRewards = std::move(rewards);
    KXPlayer::Save(true);
}

void SmallLevelUICtrl::MendProgress() {
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    // Steps start at 1, and a step of 0 would give ItemIndex a negative remainder. Dropping the
    // rewards as well forces a new list below, and saving that list also saves the mended step.
    if (progress->smallLevelOpen < 1) {
        progress->smallLevelOpen = 1;
        progress->smallLevelRewards.reset();
    }
    if (!IsValidRewardList(progress->smallLevelRewards)) {
        CreateSmallLevelReward();
    }
}

void SmallLevelUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    TopBarCtrl::AttachTo(_topBarPos);
    AnimationExtent::OrderPlay(_content->GetComponent<plat::anim::Animation>());
}

void SmallLevelUICtrl::Start() {
    // Must come first: InitUI and DoStep read the step and dereference the reward list without
    // checking them.
    MendProgress();
    TopBarCtrl::HideenPlayerAndSet();
    InitUI();
    PlaceHeadPic();
    const plat::Ref<plat::ui::Image> headPic = _headPicImage;
    ProjectCommonFunction::LoadHeadPic(
        [headPic](const plat::Ref<plat::Sprite>& sprite) {
            // The picture may arrive late or not at all, so both references are tested before use.
            if (headPic && sprite) {
                headPic->SetSprite(sprite);
            }
        },
        "");
    const plat::Ref<SmallLevelUICtrl> self = plat::RefOf(*this);
    const plat::anim::SequencePtr start = plat::anim::Tweens::CreateSequence();
    start->SetLink(plat::Ref<plat::Object>(node()));
    start->AppendInterval(static_cast<float>(kStepDelaySeconds));
    start->AppendCallback([self] { self->DoStep(); });
}

void SmallLevelUICtrl::InitUI() {
    const std::int32_t standing = KXPlayer::i()->smallLevelOpen;
    // The items are reused for every page and only renumbered. With 10 steps a page and the player
    // on 13, the items show 11, 12, 13 and so on, and the third is the current one.
    const std::int32_t first = PageStart(standing) + 1;
    for (int index = 0; index < _levelList->childCount(); ++index) {
        ShowStep(_levelList->GetChild(index), first + index, standing);
    }
    // PlaceHeadPic reads this item, so it has to run after InitUI.
    _headPicPosItem = StepItem(standing);
}

void SmallLevelUICtrl::ShowStep(const plat::Ref<plat::Node>& item, std::int32_t step,
                                std::int32_t standing) const {
    const auto binder = BinderOf(item);
    AttachDataExtention::AddData(item, kLevelKey, step);
    for (const plat::Ref<plat::Node>& state : {binder->pass, binder->now, binder->noPass}) {
        const plat::Ref<plat::Node> number = state->GetChild(0);
        number->GetComponent<plat::ui::Text>()->SetText(std::to_string(step));
        number->SetLocalScale(NumberScale(step));
    }
    binder->now->SetActive(step == standing);
    binder->pass->SetActive(step < standing);
    binder->noPass->SetActive(step > standing);

    // The items keep their icons across a page turn, so the old one is destroyed and its entry
    // removed before a new one may be attached.
    if (const auto shown = AttachDataExtention::GetData<plat::Ref<plat::Node>>(item, kRewardKey)) {
        plat::World::Instance().Destroy(shown);
        AttachDataExtention::RemoveData(item, kRewardKey);
    }
    // Only steps still ahead get an icon; the rewards of the current step and of those behind it
    // have had their turn.
    if (IsRewardStep(step) && step > standing) {
        const ItemType kind = (*KXPlayer::i()->smallLevelRewards)[RewardIndex(step)];
        // The kind's position in kPrefabTypes is also its child number under _itemPrefabs, so the
        // two orders must match.
        const auto prefab = std::ranges::find(kPrefabTypes, kind) - kPrefabTypes.begin();
        AttachDataExtention::AddData(
            item, kRewardKey,
            plat::ui::NodeCopier::Copy(_itemPrefabs->GetChild(static_cast<int>(prefab)), item));
    }
}

plat::Ref<plat::Node> SmallLevelUICtrl::StepItem(std::int32_t step) const {
    return _levelList->GetChild(static_cast<int>(ItemIndex(step)));
}

void SmallLevelUICtrl::PlaceHeadPic() {
    _playerHeadPic->SetPosition(_headPicPosItem->position());
}

void SmallLevelUICtrl::DoStep() {
    const std::int32_t from = KXPlayer::i()->smallLevelOpen;
    // A multiple of kPageSteps is the last step of its page and has no next item to jump to. With
    // 10 steps a page, 9 jumps to 10, and 10 turns the page.
    if (from % kPageSteps != 0) {
        JumpWithinPage(from);
    } else {
        TurnPage();
    }
}

void SmallLevelUICtrl::JumpWithinPage(std::int32_t from) {
    const plat::Ref<SmallLevelUICtrl> self = plat::RefOf(*this);
    const std::int32_t to = from + 1;
    plat::anim::Tweens::Jump(_playerHeadPic, StepItem(to)->position(), kJumpHeight, 1, kJumpSeconds)
        ->SetLink(plat::Ref<plat::Object>(node()))
        .OnComplete([self, to] {
            // Progress moves on landing and not at take-off, so a jump cut short leaves the player
            // on the old step. The new step is saved before its reward is paid.
            KXPlayer::i()->smallLevelOpen = to;
            KXPlayer::Save(true);
            // _headPicPosItem still names the item just left; it has to be restyled before the
            // field moves on to the new one.
            const auto left = BinderOf(self->_headPicPosItem);
            left->now->SetActive(false);
            left->pass->SetActive(true);
            self->_headPicPosItem = self->StepItem(to);
            const auto reached = BinderOf(self->_headPicPosItem);
            reached->noPass->SetActive(false);
            reached->now->SetActive(true);
            self->DoJumpReward(to);
            self->ShowContinue();
        });
}

void SmallLevelUICtrl::TurnPage() {
    const plat::Ref<SmallLevelUICtrl> self = plat::RefOf(*this);
    const plat::Ref<plat::ui::CanvasGroup> group = _content->GetComponent<plat::ui::CanvasGroup>();
    const plat::anim::SequencePtr turn = plat::anim::Tweens::CreateSequence();
    turn->SetLink(plat::Ref<plat::Object>(node()));
    turn->AppendInterval(static_cast<float>(kDoorDelaySeconds));
    turn->Append(plat::anim::Tweens::Move(_playerHeadPic, _sendDoor->position(), kPageTurnSeconds));
    turn->Join(plat::anim::Tweens::Scale(_playerHeadPic, 0.0F, kPageTurnSeconds));
    turn->Append(plat::anim::Tweens::Fade(group, 0.0F, kPageTurnSeconds));
    // Runs while the content is faded out, so the renumbering is not seen. The step goes up first,
    // because InitUI draws the page from the new step and the new rewards, and the head picture
    // then moves to the first item while still shrunk to nothing.
    turn->AppendCallback([self] {
        ++KXPlayer::i()->smallLevelOpen;
        // Saves the new step with the new page's rewards.
        CreateSmallLevelReward();
        self->InitUI();
        self->PlaceHeadPic();
        // A page turn does not go through DoJumpReward, so the first step of a page is told as one
        // without reward.
        TellLanding(KXPlayer::i()->smallLevelOpen, ItemType::None, 0);
    });
    turn->Append(plat::anim::Tweens::Fade(group, 1.0F, kPageTurnSeconds));
    turn->Append(plat::anim::Tweens::Scale(_playerHeadPic, 1.0F, kPageTurnSeconds));
    turn->AppendCallback([self] { self->ShowContinue(); });
}

void SmallLevelUICtrl::DoJumpReward(std::int32_t step) {
    if (!IsRewardStep(step)) {
        TellLanding(step, ItemType::None, 0);
        return;
    }
    const plat::Ref<plat::Node> item = StepItem(step);
    const plat::Vector3 from = item->position();
    const ItemType kind = (*KXPlayer::i()->smallLevelRewards)[RewardIndex(step)];
    std::int32_t amount = 0;
    switch (kind) {
    case ItemType::Coin:
        // Range leaves out its upper bound here too, so the draw ends one below kCoinMax; the same
        // goes for kCountMax further down.
        amount = plat::Random::Range(kCoinMin, kCoinMax);
        KXCommonFunction::ChangePlayerItemDataFlyObj(ItemType::Coin, amount, from);
        break;
    case ItemType::Diamond:
        // The gems equal the cost of the level just played. Without its config nothing is paid,
        // and the landing is told with amount 0.
        if (const auto level = KXDataManager::GetLevelConfig(KXSwapValue::nowRounderPlayLevel)) {
            amount = level->cost;
            KXCommonFunction::ChangePlayerItemDataFlyObj(ItemType::Diamond, amount, from);
        }
        break;
    case ItemType::Power:
        amount = plat::Random::Range(kCountMin, kCountMax);
        // The units are spread in the flight's callback and not here; the amount is captured so
        // that the observer and the pay agree.
        KXCommonFunction::FlyObjToTopBar(ItemType::Power, amount, from,
                                         [amount] { SummaryRewards::SpreadPowerUnits(amount); });
        break;
    case ItemType::Card:
        amount = plat::Random::Range(kCountMin, kCountMax);
        PayCards(amount);
        break;
    default:
        break;
    }
    TellLanding(step, kind, amount);
    // The icon is only hidden here and stays attached to the item; ShowStep destroys it when the
    // item is next drawn.
    if (const auto icon = AttachDataExtention::GetData<plat::Ref<plat::Node>>(item, kRewardKey)) {
        icon->SetActive(false);
    }
    KXSyncFunction::SendSyncWealth();
}

void SmallLevelUICtrl::TellLanding(std::int32_t step, ItemType kind, std::int32_t amount) {
    GuardedCall(ProgressHooks::chainObserver().OnBoardLanding, step, kind, amount);
}

// Both ways of moving end here, after the landing has been handled, so Continue is brought up once
// the step is stored.
void SmallLevelUICtrl::ShowContinue() {
    _shareButton->node()->SetActive(false);
    _continueButton->node()->SetActive(true);
    plat::anim::Tweens::Fade(_continueButton->node()->GetComponent<plat::ui::Image>(), 1.0F,
                             kContinueFadeSeconds);
}

void SmallLevelUICtrl::OnShareButtonClick() {
    UIManager::instance().OpenUI(UITypeDefine::ShareAndGiftUI);
}

void SmallLevelUICtrl::OnContinueButtonClick() {
    // The screen is destroyed at once, so no second tap reaches it.
    SummaryUICtrl::DoSummaryCountine([](const std::function<void()>& next) {
        UIManager::instance().Close(UITypeDefine::SmallLevelUI);
        next();
    });
}

} // namespace bingo
