/*
 * Runs four separate overlay effects, each built as a tween sequence that shows a node, animates
 * it and hides it again. For the card pop-up, the reward dialog and the screenshot flash, the root
 * node's active state doubles as the busy flag: a request tests it, sets it, and the end of the
 * sequence clears it. Views are reached through binder objects attached to the nodes, so repeated
 * shows reuse them and OnDestroy detaches them. The reward dialog spans two calls: showing it
 * stores the request on the node, and the button handler reads it back. The countdown is returned
 * to its caller instead.
 */
#include "round/GameEffectManagerUICtrl.h"

#include "data/config/CardCollectConfig.h"
#include "data/config/GameLevelConfig.h"
#include "data/config/TableDataMannager.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectExtent.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Color.h"
#include "platform/core/Delegate.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "round/KXCommonFunction.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/AttachDataExtention.h"
#include "toolkit/SoundType.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>

namespace bingo {
namespace {

using CardBinder = GameEffectManagerUICtrl_Base::CardItem_IC;
using RewardTipBinder = GameEffectManagerUICtrl_Base::RewardTip_IC;
using RewardItemBinder = GameEffectManagerUICtrl_Base::RewardItem_IC;
using CaptureBinder = GameEffectManagerUICtrl_Base::CaptureScreen_IC;

// White at zero alpha, so that a colour tween between this and opaque white changes opacity alone
// and leaves the tint as it is.
constexpr plat::Color kClearWhite{1.0F, 1.0F, 1.0F, 0.0F};

// Looks up the binder attached to the item and passes a factory for the case where there is none
// yet. The one-argument lookup used elsewhere has no factory, which lets a caller tell a first use
// from a later one.
template <class Binder>
std::shared_ptr<Binder> BinderOf(const plat::Ref<plat::Node>& item) {
    return ProjectExtent::GetItemCtrl<Binder>(
        item, [](const plat::Ref<plat::Node>& root) { return std::make_shared<Binder>(root); });
}

// Removes the attached value under the key that binders are kept by; other values on the node,
// such as the dialog's request, are left alone.
void ReleaseBinder(const plat::Ref<plat::Node>& item) {
    AttachDataExtention::RemoveData(item, ProjectExtent::kItemCtrlKey);
}

// An empty node gives an empty animation, so optional binder fields can be passed in directly.
plat::Ref<plat::anim::Animation> AnimationOf(const plat::Ref<plat::Node>& node) {
    return node ? node->GetComponent<plat::anim::Animation>() : plat::Ref<plat::anim::Animation>();
}

void SetLabel(const plat::Ref<plat::ui::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void ShowPicture(const plat::Ref<plat::ui::Image>& image, const plat::Ref<plat::Sprite>& sprite) {
    if (!image) {
        return;
    }
    // The sprite goes in before SetNativeSize, which takes its size from it. With no sprite the
    // image is switched off, so a reused item cannot keep showing the picture of its previous
    // content.
    image->SetSprite(sprite);
    image->SetEnabled(static_cast<bool>(sprite));
    image->SetNativeSize();
}

void SetActive(const plat::Ref<plat::Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

} // namespace

// A lock can still succeed while someone holds a reference to a destroyed overlay, hence the
// second test; without it Init would take the dead one for a living overlay and open nothing.
plat::Ref<GameEffectManagerUICtrl> GameEffectManagerUICtrl::instance() {
    const auto overlay = instance_.lock();
    return overlay && !overlay->IsDestroyed() ? plat::Ref<GameEffectManagerUICtrl>(overlay)
                                              : plat::Ref<GameEffectManagerUICtrl>();
}

void GameEffectManagerUICtrl::Init() {
    if (!instance()) {
        UIManager::instance().OpenTempUI(UITypeDefine::GameEffectManagerUI);
    }
}

void GameEffectManagerUICtrl::Close() {
    if (const auto overlay = instance()) {
        plat::World::Instance().Destroy(overlay->node());
    }
}

// The pop-up must start hidden because ShowCollectCard reads an active getCardEffect as busy: left
// active, it would answer each request with an immediate callback and show no cards.
void GameEffectManagerUICtrl::Awake() {
    instance_ = std::static_pointer_cast<GameEffectManagerUICtrl>(shared_from_this());
    FindObjs();
    InitUIEvent();
    SetActive(getCardEffect, false);
}

void GameEffectManagerUICtrl::OnDestroy() {
    if (getCardEffect) {
        for (int i = 0; i < getCardEffect->childCount(); ++i) {
            ReleaseBinder(getCardEffect->GetChild(i));
        }
    }
    // The list items are reachable only through the dialog's binder, so they are released before
    // the dialog itself. The lookup creates nothing: a dialog that was never shown has no binder,
    // and its list is skipped.
    if (const auto tip = ProjectExtent::GetItemCtrl<RewardTipBinder>(rewardTip); tip && tip->rewardItemList) {
        for (int i = 0; i < tip->rewardItemList->childCount(); ++i) {
            ReleaseBinder(tip->rewardItemList->GetChild(i));
        }
    }
    ReleaseBinder(rewardTip);
    ReleaseBinder(captureScreen);
}

void GameEffectManagerUICtrl::ShowCollectCard(const std::vector<CardReward>& cards,
                                              const Callback& callback) {
    // A refused request still runs the callback, so a caller that continues its flow from there is
    // not left waiting.
    if (!getCardEffect || !cardItem || getCardEffect->activeSelf() || cards.empty()) {
        SomeExtend::MyInvoke(callback);
        return;
    }
    const int shown = static_cast<int>(std::min(cards.size(), kMaxShownCards));
    // The pop-up's children act as a pool that grows and is not cut back. After four cards, a
    // request for two reuses children 0 and 1 and the loop below hides 2 and 3. The loop ends
    // because each copy becomes a child of getCardEffect.
    while (getCardEffect->childCount() < shown) {
        ProjectCommonFunction::CreateObj(cardItem, getCardEffect, true);
    }
    getCardEffect->SetActive(true);
    std::vector<plat::Ref<plat::anim::Animation>> contents;
    for (int i = 0; i < getCardEffect->childCount(); ++i) {
        const plat::Ref<plat::Node> item = getCardEffect->GetChild(i);
        item->SetActive(i < shown);
        if (i < shown) {
            ShowCardItem(item, cards[static_cast<std::size_t>(i)]);
            const auto cardAnimation = AnimationOf(BinderOf<CardBinder>(item)->cardItemContent);
            AnimationExtent::OrderPlay(cardAnimation);
            contents.push_back(cardAnimation);
        }
    }
    const auto sequence = plat::anim::Tweens::CreateSequence();
    // Times count from the start of the sequence: the cards play backwards at 2.5 seconds and the
    // pop-up hides at 3.0, leaving half a second for the closing animation. The list is captured
    // by value since the local one is gone by then.
    sequence->InsertCallback(kCardShowSeconds, [contents] {
        for (const auto& cardAnimation : contents) {
            AnimationExtent::ReserverPlay(cardAnimation);
        }
    });
    // Hiding comes before the callback, so the callback may ask for the next pop-up at once
    // without being refused as busy.
    sequence->InsertCallback(kCardEffectSeconds, [popup = getCardEffect, callback] {
        SetActive(popup, false);
        SomeExtend::MyInvoke(callback);
    });
    // If the overlay is destroyed within the three seconds, the callback does not run.
    sequence->SetLink(node());
}

// The level picks both table rows, while the index picks the name inside the album row and, with
// the level, the picture.
void GameEffectManagerUICtrl::ShowCardItem(const plat::Ref<plat::Node>& item, const CardReward& card) {
    auto& tables = TableDataMannager::instance();
    const auto album = tables.GetTableOneRowData<CardCollectConfig>(
        [&card](const CardCollectConfig& row) { return row.level == card.level; });
    const auto level = tables.GetTableOneRowData<GameLevelConfig>(
        [&card](const GameLevelConfig& row) { return row.level == card.level; });
    const auto binder = BinderOf<CardBinder>(item);
    ShowPicture(binder->icon, KXCommonFunction::LoadCardCoollectCardSprite(card.level, card.index));
    // A card without its album or level row shows its count and picture only.
    const bool named = album && card.index >= 0 && static_cast<std::size_t>(card.index) < album->names.size();
    // Labels are written even when the text is empty, because the item may still carry the name of
    // an earlier card. With nine names, index 8 is the last that gives one; 9 or a negative index
    // gives an empty label.
    SetLabel(binder->name, named ? album->names[static_cast<std::size_t>(card.index)] : std::string());
    SetLabel(binder->count, std::to_string(card.count));
    SetLabel(binder->levelName, level ? level->levelName : std::string());
}

void GameEffectManagerUICtrl::ShowRewardTip(const std::string& title, const std::string& tip,
                                            const std::vector<ToolsItem>& rewards,
                                            const Callback& clickSure) {
    if (!rewardTip || rewardTip->activeSelf() || rewards.empty()) {
        return;
    }
    rewardTip->SetActive(true);
    // Each request resets the flag that the previous confirm left at true; otherwise the button
    // would ignore the new dialog.
    AttachDataExtention::AddData(rewardTip, kCloseKey, false);
    AttachDataExtention::AddData(rewardTip, kRewardsKey, rewards);
    AttachDataExtention::AddData(rewardTip, kConfirmKey, clickSure);
    // No binder yet means this is the dialog's first show, the only time the listener is added. As
    // that listener outlives a single request, it takes the rewards and callback from the attached
    // values.
    auto binder = ProjectExtent::GetItemCtrl<RewardTipBinder>(rewardTip);
    if (!binder) {
        binder = BinderOf<RewardTipBinder>(rewardTip);
        if (binder->ok) {
            binder->ok->onClick().AddListener(
                plat::Delegate<void()>::Bind<&GameEffectManagerUICtrl::DoClickRewardTipOk>(*this));
        }
    }
    if (const auto& list = binder->rewardItemList) {
        // Existing items are reused: two rewards in a list of four fill items 0 and 1 and hide 2
        // and 3.
        for (int i = 0; i < list->childCount(); ++i) {
            const plat::Ref<plat::Node> item = list->GetChild(i);
            const bool shown = static_cast<std::size_t>(i) < rewards.size();
            item->SetActive(shown);
            if (shown) {
                const ToolsItem& reward = rewards[static_cast<std::size_t>(i)];
                const auto itemBinder = BinderOf<RewardItemBinder>(item);
                SetLabel(itemBinder->rewardCount, std::to_string(reward.count));
                // A reward without a type gets no sprite, which switches its icon off, but its
                // count is still written.
                ShowPicture(itemBinder->rewardIcon,
                            reward.type.IsNull() ? plat::Ref<plat::Sprite>()
                                                 : KXCommonFunction::LoadSpriteByType(reward.type.Value()));
            }
        }
    }
    SetLabel(binder->title, title);
    SetLabel(binder->tipInfo, tip);
    AnimationExtent::OrderPlay(AnimationOf(binder->content));
    KXCommonFunction::PlayUIOpenSound();
}

void GameEffectManagerUICtrl::ShowRewardTip(const std::string& title, const std::string& tip, ItemType type,
                                            int count, const Callback& clickSure) {
    // The list built here has one entry and so is never empty; only a dialog already showing, or a
    // missing one, drops this request.
    ShowRewardTip(title, tip, std::vector<ToolsItem>{ToolsItem(type, count)}, clickSure);
}

void GameEffectManagerUICtrl::DoClickRewardTipOk() {
    const auto binder = ProjectExtent::GetItemCtrl<RewardTipBinder>(rewardTip);
    // "close" makes the button act once per request.
    if (!binder || AttachDataExtention::GetData<bool>(rewardTip, kCloseKey)) {
        return;
    }
    // Set before anything else happens, since the dialog stays visible for another 1.5 seconds and
    // further presses in that time must not fly the rewards again.
    AttachDataExtention::AddData(rewardTip, kCloseKey, true);
    const auto rewards = AttachDataExtention::GetData<std::vector<ToolsItem>>(rewardTip, kRewardsKey);
    const auto clickSure = AttachDataExtention::GetData<Callback>(rewardTip, kConfirmKey);
    if (const auto& list = binder->rewardItemList) {
        // Bounded by both the items and the rewards, so neither index can run past its end.
        const int flights = std::min(list->childCount(), static_cast<int>(rewards.size()));
        for (int i = 0; i < flights; ++i) {
            const plat::Ref<plat::Node> item = list->GetChild(i);
            if (item->activeSelf()) {
                const ToolsItem& reward = rewards[static_cast<std::size_t>(i)];
                KXCommonFunction::FlyObjToTopBar(KXCommonFunction::ToolsKeyToType(reward.type), reward.count,
                                                 item->position());
            }
        }
    }
    const auto sequence = plat::anim::Tweens::CreateSequence();
    // One second after the press the dialog starts closing and clickSure runs; half a second later
    // it is hidden. As it is still active during clickSure, a new ShowRewardTip made from inside
    // that callback is dropped.
    sequence->AppendInterval(kRewardFlySeconds)
        .AppendCallback([dialogContent = binder->content, clickSure] {
            KXCommonFunction::PlayUICloseSound();
            AnimationExtent::ReserverPlay(AnimationOf(dialogContent));
            SomeExtend::MyInvoke(clickSure);
        })
        .AppendInterval(kRewardCloseSeconds)
        .AppendCallback([dialog = rewardTip] { SetActive(dialog, false); });
    sequence->SetLink(node());
}

plat::anim::SequencePtr GameEffectManagerUICtrl::ShowGameStartTime() {
    const auto sequence = plat::anim::Tweens::CreateSequence();
    sequence->AppendCallback([countdown = gameStartTime] {
        SetActive(countdown, true);
        KXCommonFunction::PlaySound(SoundType::go123);
    });
    const int figures = gameStartNumbers ? gameStartNumbers->childCount() : 0;
    for (int i = 0; i < figures; ++i) {
        const plat::Ref<plat::Node> figure = gameStartNumbers->GetChild(i);
        const auto image = figure->GetComponent<plat::ui::Image>();
        // The starting scale and colour are set while the sequence is being built, so figures
        // whose turn has not come stay invisible once the countdown is shown.
        figure->SetLocalScale(0.0F);
        // Append starts a new step and Join runs beside it. A figure grows from 0 to 1 while
        // fading in, then from 1 to 3 while fading out, half a second each: three figures take
        // three seconds.
        sequence->Append(plat::anim::Tweens::Scale(figure, 1.0F, kFigureStepSeconds));
        if (image) {
            image->SetColor(kClearWhite);
            sequence->Join(plat::anim::Tweens::Color(image, plat::Color::white(), kFigureStepSeconds));
        }
        sequence->Append(plat::anim::Tweens::Scale(
            figure, plat::Vector3{kFigureEndScale, kFigureEndScale, 1.0F}, kFigureStepSeconds));
        if (image) {
            sequence->Join(plat::anim::Tweens::Color(image, kClearWhite, kFigureStepSeconds));
        }
    }
    sequence->AppendCallback([countdown = gameStartTime] { SetActive(countdown, false); });
    sequence->SetLink(node());
    return sequence;
}

void GameEffectManagerUICtrl::ShowCaptureScreen(const plat::Ref<plat::Sprite>& capture, plat::Vector3 savePos,
                                                const Callback& callback) {
    if (!captureScreen || captureScreen->activeSelf() || !capture) {
        return;
    }
    captureScreen->SetActive(true);
    const auto binder = BinderOf<CaptureBinder>(captureScreen);
    const auto sequence = plat::anim::Tweens::CreateSequence();
    if (const auto& light = binder->light) {
        // Back to opaque, because the previous flash left the light at zero alpha.
        light->SetColor(plat::Color::white());
        sequence->Append(plat::anim::Tweens::Fade(light, 0.0F, kLightFadeSeconds));
    }
    sequence->AppendInterval(kCaptureWaitSeconds);
    if (const auto& picture = binder->capture) {
        const plat::Ref<plat::Node> shot = picture->node();
        // The last shot ended at scale 0 in its target place, so scale, position and colour are
        // restored before the new one is shown.
        shot->SetLocalScale(1.0F);
        shot->SetLocalPosition(plat::Vector3{});
        picture->SetColor(plat::Color::white());
        picture->SetSprite(capture);
        sequence->Append(plat::anim::Tweens::Scale(shot, 0.0F, kCaptureShrinkSeconds))
            .Join(plat::anim::Tweens::Move(shot, savePos, kCaptureShrinkSeconds));
    }
    // With both light and picture present this comes after 0.3 + 0.2 + 0.5 = 1.0 second. The
    // callback runs before the flash is hidden, so a new capture requested from inside it is
    // refused.
    sequence->AppendCallback([flash = captureScreen, callback] {
        SomeExtend::MyInvoke(callback);
        SetActive(flash, false);
    });
    KXCommonFunction::PlaySound(SoundType::makephoto);
    sequence->SetLink(node());
}

} // namespace bingo
