#pragma once

#include "platform/anim/JumpTween.h"
#include "platform/anim/Sequence.h"
#include "platform/anim/ShakeTween.h"
#include "platform/anim/Tween.h"
#include "platform/anim/TweenManager.h"
#include "platform/anim/ValueTween.h"
#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace plat::anim {

// The tween library's factories: each makes a tween, hands it to the tween manager and returns it for its
// settings, e.g.
//
//     Tweens::LocalMoveY(icon, 100.0F, 1.5F)->SetEase(Ease::OutCirc).OnComplete([icon] { ... });
//     auto sequence = Tweens::CreateSequence();
//     sequence->Append(Tweens::Scale(cell, 0.9F, 0.1F)).Append(Tweens::Scale(cell, 1.1F, 0.1F));
//
// A tween's target is the node or widget it changes; durations are in seconds of game time.
class Tweens {
public:
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter getter,
                                             typename ValueTween<T>::Setter setter, T endValue,
                                             float duration) {
        return Register(
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration));
    }

    // World position.
    static TweenPtr Move(const Ref<Node>& node, Vector3 endValue, float duration);
    static TweenPtr MoveX(const Ref<Node>& node, float endValue, float duration);
    static TweenPtr MoveY(const Ref<Node>& node, float endValue, float duration);
    // Position relative to the parent.
    static TweenPtr LocalMove(const Ref<Node>& node, Vector3 endValue, float duration);
    static TweenPtr LocalMoveX(const Ref<Node>& node, float endValue, float duration);
    static TweenPtr LocalMoveY(const Ref<Node>& node, float endValue, float duration);
    // World position in jumps: x and z straight to endWorld, y straight plus an arc of height per jump.
    static TweenPtr Jump(const Ref<Node>& node, Vector3 endWorld, float height, int jumps, float duration);
    static TweenPtr Scale(const Ref<Node>& node, Vector3 endValue, float duration);
    static TweenPtr Scale(const Ref<Node>& node, float endValue, float duration);
    static TweenPtr ShakeRotation(const Ref<Node>& node, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90.0F, bool fadeOut = true);

    static TweenPtr AnchorPos(const Ref<ui::RectTransform>& rect, Vector2 endValue, float duration);
    static TweenPtr AnchorPosX(const Ref<ui::RectTransform>& rect, float endValue, float duration);
    static TweenPtr AnchorPosY(const Ref<ui::RectTransform>& rect, float endValue, float duration);

    // Images and texts.
    static TweenPtr Color(const Ref<ui::Graphic>& graphic, plat::Color endValue, float duration);
    static TweenPtr Fade(const Ref<ui::Graphic>& graphic, float endAlpha, float duration);
    static TweenPtr Fade(const Ref<ui::CanvasGroup>& group, float endAlpha, float duration);

    [[nodiscard]] static SequencePtr CreateSequence();

    // Kills every tween whose target is the object (see Tween::Kill); the number killed.
    static int Kill(const Ref<Object>& target, bool complete = false);
    // Top-level tweens that have not ended.
    [[nodiscard]] static std::size_t ActiveCount();

private:
    template <class T>
    static std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
        TweenManager::Instance().Add(tween);
        return tween;
    }

    // A float tween of one part of a value, targeting target.
    static TweenPtr Axis(Ref<Object> target, ValueTween<float>::Getter getter,
                         ValueTween<float>::Setter setter, float endValue, float duration);
};

} // namespace plat::anim
