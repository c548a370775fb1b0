/*
 * Plays three claim effects on a card by cloning a template under the card and running a tween
 * sequence on the copy. The bad-claim effect is stored on the card as attached data, and the
 * prevent effect looks it up there to shrink and destroy it, so it has work to do only after a bad
 * claim was shown. Children are found by name, and a missing one leaves the timing unchanged. The
 * caller's callback receives the card as the last step. A weak pointer set in Awake leads to the
 * open screen's holder.
 */
#include "round/GameMainPrefabsCtrl.h"

#include "framework/ProjectCommonFunction.h"
#include "framework/Util.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TrailRenderer.h"
#include "round/BingoPanelCtrl.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "toolkit/AttachDataExtention.h"
#include "toolkit/ChildWaveAnimation.h"
#include "toolkit/SoundType.h"

#include <string>

namespace bingo {
namespace {

using plat::anim::Ease;
using plat::anim::Tweens;

// The cup's y goes from 163.9 to 63.9 and the heart's from 73 to -27, so each travels 100 units in
// local space while it fades in.
constexpr plat::Vector3 kCupStart{0.0F, 163.9F, 0.0F};
constexpr plat::Vector3 kCupEnd{0.0F, 63.9F, 0.0F};
constexpr plat::Vector3 kHeartStart{0.0F, 73.0F, 0.0F};
constexpr plat::Vector3 kHeartEnd{0.0F, -27.0F, 0.0F};
// Only z has a strength, so the heart rocks within the plane of the screen and does not tilt in
// depth.
constexpr plat::Vector3 kHeartShakeStrength{0.0F, 0.0F, 15.0F};
constexpr int kHeartShakeVibrato = 6;
constexpr float kHeartShakeRandomness = 90.0F;

// Gives an empty reference both for a missing node and for a node without the component, so one
// test at the call covers the two cases.
template <class T>
plat::Ref<T> ComponentAt(const plat::Ref<plat::Node>& root, std::string_view path) {
    const plat::Ref<plat::Node> node = root->Find(path);
    return node ? node->GetComponent<T>() : plat::Ref<T>();
}

void SetActive(const plat::Ref<plat::Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

// Does nothing for an empty node or one without the wave component, so the result of Find can be
// passed straight in.
void PlayWave(const plat::Ref<plat::Node>& node) {
    if (const auto wave = node ? node->GetComponent<ChildWaveAnimation>() : plat::Ref<ChildWaveAnimation>()) {
        wave->Play();
    }
}

// A child the template lacks has no tween: its time passes as a pause, so the effect keeps its length.
void AppendOrWait(plat::anim::Sequence& sequence, const plat::anim::TweenPtr& tween, float seconds) {
    if (tween) {
        sequence.Append(tween);
    } else {
        sequence.AppendInterval(seconds);
    }
}

// The ease runs past the target and settles back, which makes the pop: a scale to 1.0 briefly
// exceeds 1.0. An empty tween passes through, so AppendOrWait can still put a pause in its place.
plat::anim::TweenPtr OutBack(plat::anim::TweenPtr tween) {
    if (tween) {
        tween->SetEase(Ease::OutBack);
    }
    return tween;
}

// The copy becomes a child of the card at the grid's local position; a card without a grid rect
// gets it at local zero.
plat::Ref<plat::Node> CreateOverGrid(const plat::Ref<plat::Node>& effect,
                                     const plat::Ref<BingoPanelCtrl>& panel) {
    const plat::Vector3 gridPosition =
        panel->gridRect() ? panel->gridRect()->node()->localPosition() : plat::Vector3::zero();
    return ProjectCommonFunction::CreateLocalObj(effect, panel->node(), gridPosition, true);
}

} // namespace

plat::Ref<GameMainPrefabsCtrl> GameMainPrefabsCtrl::instance() {
    return plat::Ref<GameMainPrefabsCtrl>(instance_.lock());
}

void GameMainPrefabsCtrl::Awake() {
    instance_ = plat::RefOf(*this).shared();
    FindObjs();
    InitUIEvent();
}

void GameMainPrefabsCtrl::OnDestroy() {
    // Cleared only while it still names this object: if a newer holder's Awake has already run,
    // its registration must survive the destruction of the old one.
    if (instance_.lock().get() == this) {
        instance_.reset();
    }
}

void GameMainPrefabsCtrl::ShowBingoRightEffect(const plat::Ref<BingoPanelCtrl>& panel, int rank,
                                               const PanelCallback& callback) {
    if (!panel) {
        return;
    }
    if (!_bingoRightEffect) {
        Util::LogError(
            "GameMainPrefabsCtrl.ShowBingoRightEffect: the round screen has no right-claim effect");
        return;
    }
    const plat::Ref<plat::Node> effect = CreateOverGrid(_bingoRightEffect, panel);
    const plat::Ref<plat::Node> title = effect->Find("Bingo");
    const plat::Ref<plat::Node> cup = effect->Find("Cup");
    const plat::Ref<plat::Node> light = effect->Find("Light");
    // An offline claim passes rank -1, which hides the ball; the number is written regardless but
    // stays hidden with it.
    SetActive(effect->Find("Cup/BlueBall"), rank > 0);
    if (const auto number = ComponentAt<plat::ui::Text>(effect, "Cup/BlueBall/Number")) {
        number->SetText(std::to_string(rank));
    }
    if (cup) {
        cup->SetLocalPosition(kCupStart);
    }
    const auto cupGroup =
        cup ? cup->GetComponent<plat::ui::CanvasGroup>() : plat::Ref<plat::ui::CanvasGroup>();

    const auto sequence = Tweens::CreateSequence();
    AppendOrWait(*sequence, title ? OutBack(Tweens::Scale(title, 1.0F, kEffectGrowSeconds)) : nullptr,
                 kEffectGrowSeconds);
    sequence->AppendCallback([] { KXCommonFunction::PlaySound(SoundType::bingo); });
    AppendOrWait(*sequence, cup ? OutBack(Tweens::LocalMove(cup, kCupEnd, kCupRiseSeconds)) : nullptr,
                 kCupRiseSeconds);
    // Join runs the fade alongside the tween appended last, here the cup's move, so it has to
    // follow that append directly.
    if (cupGroup) {
        sequence->Join(Tweens::Fade(cupGroup, 1.0F, kCupRiseSeconds));
    }
    sequence->AppendCallback([effect, light] {
        PlayWave(effect->Find("Bingo/Bingo"));
        SetActive(light, true);
    });
    sequence->AppendInterval(kEffectHoldSeconds);
    sequence->AppendCallback([panel, callback] {
        if (callback) {
            callback(panel);
        }
    });
    sequence->SetLink(effect);
}

// The appended parts are 0.5 + 0.5 + 0.7 + 0.5 + 1.0 = 3.2 s. The effect stays on the card after
// the callback, until a prevent effect removes it.
void GameMainPrefabsCtrl::ShowBingoErrorEffect(const plat::Ref<BingoPanelCtrl>& panel,
                                               const PanelCallback& callback) {
    if (!panel) {
        return;
    }
    if (!_bingoErrorEffect) {
        Util::LogError("GameMainPrefabsCtrl.ShowBingoErrorEffect: the round screen has no bad-claim effect");
        return;
    }
    const plat::Ref<plat::Node> effect = CreateOverGrid(_bingoErrorEffect, panel);
    // Attached before the sequence can call back, because that callback may lead to
    // ShowBadBingoPrenventEffect, which finds the effect by this key.
    AttachDataExtention::AddData(panel->node(), eEOKey, effect);
    const plat::Ref<plat::Node> heart = effect->Find("Heart");
    const plat::Ref<plat::Node> wrong = effect->Find("Wrong");
    const plat::Ref<plat::Node> tip = effect->Find("Tip");
    const plat::Ref<plat::Node> light = effect->Find("Light");
    if (heart) {
        heart->SetLocalPosition(kHeartStart);
    }
    const auto heartGroup =
        heart ? heart->GetComponent<plat::ui::CanvasGroup>() : plat::Ref<plat::ui::CanvasGroup>();

    const auto sequence = Tweens::CreateSequence();
    AppendOrWait(*sequence, wrong ? OutBack(Tweens::Scale(wrong, 1.0F, kEffectGrowSeconds)) : nullptr,
                 kEffectGrowSeconds);
    sequence->AppendCallback([] { KXCommonFunction::PlaySound(SoundType::bad_bingo); });
    sequence->AppendCallback([wrong, light] {
        PlayWave(wrong);
        SetActive(light, true);
    });
    AppendOrWait(*sequence, heart ? OutBack(Tweens::LocalMove(heart, kHeartEnd, kHeartDropSeconds)) : nullptr,
                 kHeartDropSeconds);
    // Joined before the shake is appended; placed after it, the fade would pair with the shake and
    // the heart would drop in unfaded.
    if (heartGroup) {
        sequence->Join(Tweens::Fade(heartGroup, 1.0F, kHeartDropSeconds));
    }
    AppendOrWait(*sequence,
                 heart ? Tweens::ShakeRotation(heart, kHeartShakeSeconds, kHeartShakeStrength,
                                               kHeartShakeVibrato, kHeartShakeRandomness, true)
                       : nullptr,
                 kHeartShakeSeconds);
    sequence->AppendCallback([heart] {
        if (const auto clip =
                heart ? heart->GetComponent<plat::anim::Animation>() : plat::Ref<plat::anim::Animation>()) {
            clip->Play();
        }
    });
    AppendOrWait(*sequence, tip ? Tweens::Scale(tip, 1.0F, kEffectGrowSeconds) : nullptr, kEffectGrowSeconds);
    sequence->AppendInterval(kEffectHoldSeconds);
    sequence->AppendCallback([panel, callback] {
        if (callback) {
            callback(panel);
        }
    });
    sequence->SetLink(effect);
}

// Wait 0.1 s, flight 0.5 s and shrink 0.3 s make the 0.9 s, also without a flyer, since a pause
// then replaces the flight.
void GameMainPrefabsCtrl::ShowBadBingoPrenventEffect(const plat::Ref<BingoPanelCtrl>& panel,
                                                     const PanelCallback& callback) {
    if (!panel) {
        return;
    }
    const auto errorEffect = AttachDataExtention::GetData<plat::Ref<plat::Node>>(panel->node(), eEOKey);
    if (!errorEffect) {
        if (callback) {
            callback(panel);
        }
        return;
    }
    // The flying copy starts at the HUD's defend button; a HUD without its template plays the same
    // sequence without it.
    const plat::Ref<plat::Node> flyTemplate = RoundHooks::hud().usePreventBingoEffectObj();
    const plat::Ref<plat::Node> defendButton = RoundHooks::hud().defendTools();
    plat::Ref<plat::Node> flyer;
    plat::Ref<plat::ui::TrailRenderer> trail;
    if (flyTemplate) {
        // World coordinates, since the button belongs to the HUD while the copy is parented to the
        // card. Without a button the copy starts where its template stands.
        const plat::Vector3 start = defendButton ? defendButton->position() : flyTemplate->position();
        flyer = ProjectCommonFunction::CreateObj(flyTemplate, panel->node(), start, true);
        trail = flyer->GetComponent<plat::ui::TrailRenderer>();
        if (trail) {
            trail->SetSortingOrder(kPreventTrailSortingOrder);
            // The trail stays off during the wait and is switched on as the flight begins.
            trail->SetEnabled(false);
        }
    }

    const auto sequence = Tweens::CreateSequence();
    sequence->AppendInterval(kPreventWaitSeconds);
    sequence->AppendCallback([trail] {
        if (trail) {
            trail->SetEnabled(true);
        }
        KXCommonFunction::PlaySound(SoundType::power_light);
    });
    AppendOrWait(*sequence,
                 flyer ? Tweens::Move(flyer, panel->node()->position(), kPreventFlySeconds) : nullptr,
                 kPreventFlySeconds);
    sequence->Append(Tweens::Scale(errorEffect, 0.0F, kPreventShrinkSeconds));
    sequence->AppendCallback([panel, flyer, errorEffect, callback] {
        // The entry is removed along with the effect it refers to, so a later lookup on this card
        // finds no destroyed object.
        AttachDataExtention::RemoveData(panel->node(), eEOKey);
        if (flyer) {
            plat::World::Instance().Destroy(flyer);
        }
        plat::World::Instance().Destroy(errorEffect);
        if (callback) {
            callback(panel);
        }
    });
    // Linked to the card and not to the error effect, because the last step destroys that effect
    // and still has the callback to make.
    sequence->SetLink(panel);
}

} // namespace bingo
