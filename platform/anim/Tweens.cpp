/*
 * Builds ready-made tweens for nodes and widgets out of getter and setter callables. A factory for
 * an object wraps it in such a pair, makes the tween through To or Register, which hand it to the
 * tween manager, and sets the object as its target so that Kill can find it. The tweens of a
 * single axis or an alpha value share Axis for those last steps. Nothing is read or written here:
 * the tween keeps the callables and reads its start value only when it starts.
 */
#include "platform/anim/Tweens.h"

#include <functional>

namespace plat::anim {
namespace {

// Reads one part (an axis) of a vector property of an object.
template <class Owner, class Get, class Vector>
ValueTween<float>::Getter PartGetter(const Ref<Owner>& owner, Get get, float Vector::*part) {
    // With &Node::position and &Vector3::x this gives the same as node->position().x. The captures
    // are copies because the getter is stored in the tween and runs long after the parameters are
    // gone.
    return [owner, get, part] { return std::invoke(get, *owner).*part; };
}

// Writes one part of a vector property, keeping the other parts.
template <class Owner, class Get, class Set, class Vector>
ValueTween<float>::Setter PartSetter(const Ref<Owner>& owner, Get get, Set set, float Vector::*part) {
    return [owner, get, set, part](const float& value) {
        // The vector is read anew for each write, not kept from the start, so tweens of different
        // axes can run on one object together. If y is 3 when an x tween writes 5, the result has
        // x = 5 and y = 3, and a y tween applied next finds that 5 and keeps it.
        Vector whole = std::invoke(get, *owner);
        whole.*part = value;
        std::invoke(set, *owner, whole);
    };
}

} // namespace

// Takes the target as Ref<Object>, so nodes, rects, graphics and canvas groups can all use it.
TweenPtr Tweens::Axis(Ref<Object> target, ValueTween<float>::Getter getter, ValueTween<float>::Setter setter,
                      float endValue, float duration) {
    // To has already given the tween to the manager, still without a target. It does not play
    // before the next update, by which time the target is set.
    auto tween = To<float>(std::move(getter), std::move(setter), endValue, duration);
    tween->SetTarget(std::move(target));
    return tween;
}

TweenPtr Tweens::Move(const Ref<Node>& node, Vector3 endValue, float duration) {
    // Writes all three axes on each step, so a MoveX or MoveY running on the same node competes
    // with it, and the one applied last wins.
    auto tween = To<Vector3>([node] { return node->position(); },
                             [node](const Vector3& value) { node->SetPosition(value); }, endValue, duration);
    tween->SetTarget(node);
    return tween;
}

TweenPtr Tweens::MoveX(const Ref<Node>& node, float endValue, float duration) {
    return Axis(node, PartGetter(node, &Node::position, &Vector3::x),
                PartSetter(node, &Node::position, &Node::SetPosition, &Vector3::x), endValue, duration);
}

TweenPtr Tweens::MoveY(const Ref<Node>& node, float endValue, float duration) {
    return Axis(node, PartGetter(node, &Node::position, &Vector3::y),
                PartSetter(node, &Node::position, &Node::SetPosition, &Vector3::y), endValue, duration);
}

TweenPtr Tweens::LocalMove(const Ref<Node>& node, Vector3 endValue, float duration) {
    auto tween =
        To<Vector3>([node] { return node->localPosition(); },
                    [node](const Vector3& value) { node->SetLocalPosition(value); }, endValue, duration);
    tween->SetTarget(node);
    return tween;
}

// The value is in the parent's space: under a parent at x = 10 without turn or scale, an end value
// of 2 brings the node to world x = 12, for which MoveX would be given 12.
TweenPtr Tweens::LocalMoveX(const Ref<Node>& node, float endValue, float duration) {
    return Axis(node, PartGetter(node, &Node::localPosition, &Vector3::x),
                PartSetter(node, &Node::localPosition, &Node::SetLocalPosition, &Vector3::x), endValue,
                duration);
}

TweenPtr Tweens::LocalMoveY(const Ref<Node>& node, float endValue, float duration) {
    return Axis(node, PartGetter(node, &Node::localPosition, &Vector3::y),
                PartSetter(node, &Node::localPosition, &Node::SetLocalPosition, &Vector3::y), endValue,
                duration);
}

TweenPtr Tweens::Jump(const Ref<Node>& node, Vector3 endWorld, float height, int jumps, float duration) {
    // Goes through Register, as To makes only plain value tweens and the arc needs a type that
    // also knows the height and the number of jumps.
    auto tween = Register(std::make_shared<JumpTween>(
        [node] { return node->position(); }, [node](const Vector3& value) { node->SetPosition(value); },
        endWorld, height, jumps, duration));
    tween->SetTarget(node);
    return tween;
}

TweenPtr Tweens::Scale(const Ref<Node>& node, Vector3 endValue, float duration) {
    auto tween =
        To<Vector3>([node] { return node->localScale(); },
                    [node](const Vector3& value) { node->SetLocalScale(value); }, endValue, duration);
    tween->SetTarget(node);
    return tween;
}

TweenPtr Tweens::Scale(const Ref<Node>& node, float endValue, float duration) {
    // The factor becomes the same scale on each axis, 0.9 giving (0.9, 0.9, 0.9). It is the scale
    // to reach, not a multiple of the present one: a node at scale 2 ends at 0.9, or at 2.9 if the
    // tween is made relative, since relative end values are added.
    return Scale(node, Vector3::one() * endValue, duration);
}

TweenPtr Tweens::ShakeRotation(const Ref<Node>& node, float duration, Vector3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    // A shake has no end value; its form comes from Settings, which is filled by position, so the
    // order of the four arguments matters.
    auto tween = Register(
        std::make_shared<ShakeTween>([node] { return node->localEulerAngles(); },
                                     [node](const Vector3& value) { node->SetLocalEulerAngles(value); },
                                     duration, ShakeTween::Settings{strength, vibrato, randomness, fadeOut}));
    tween->SetTarget(node);
    return tween;
}

TweenPtr Tweens::AnchorPos(const Ref<ui::RectTransform>& rect, Vector2 endValue, float duration) {
    auto tween =
        To<Vector2>([rect] { return rect->anchoredPosition(); },
                    [rect](const Vector2& value) { rect->SetAnchoredPosition(value); }, endValue, duration);
    tween->SetTarget(rect);
    return tween;
}

TweenPtr Tweens::AnchorPosX(const Ref<ui::RectTransform>& rect, float endValue, float duration) {
    // The vector type is deduced from the member pointer, so &Vector2::x makes the same helpers
    // read and write back a Vector2.
    return Axis(rect, PartGetter(rect, &ui::RectTransform::anchoredPosition, &Vector2::x),
                PartSetter(rect, &ui::RectTransform::anchoredPosition,
                           &ui::RectTransform::SetAnchoredPosition, &Vector2::x),
                endValue, duration);
}

TweenPtr Tweens::AnchorPosY(const Ref<ui::RectTransform>& rect, float endValue, float duration) {
    return Axis(rect, PartGetter(rect, &ui::RectTransform::anchoredPosition, &Vector2::y),
                PartSetter(rect, &ui::RectTransform::anchoredPosition,
                           &ui::RectTransform::SetAnchoredPosition, &Vector2::y),
                endValue, duration);
}

TweenPtr Tweens::Color(const Ref<ui::Graphic>& graphic, plat::Color endValue, float duration) {
    // The type is written plat::Color because the plain name Color means this factory inside the
    // class.
    auto tween = To<plat::Color>([graphic] { return graphic->color(); },
                                 [graphic](const plat::Color& value) { graphic->SetColor(value); }, endValue,
                                 duration);
    tween->SetTarget(graphic);
    return tween;
}

TweenPtr Tweens::Fade(const Ref<ui::Graphic>& graphic, float endAlpha, float duration) {
    return Axis(
        graphic, [graphic] { return graphic->color().a; },
        [graphic](const float& alpha) {
            // Only alpha is replaced in the colour as it is now, so red, green and blue set by
            // other code during the fade are kept.
            plat::Color color = graphic->color();
            color.a = alpha;
            graphic->SetColor(color);
        },
        endAlpha, duration);
}

TweenPtr Tweens::Fade(const Ref<ui::CanvasGroup>& group, float endAlpha, float duration) {
    return Axis(
        group, [group] { return group->alpha(); }, [group](const float& alpha) { group->SetAlpha(alpha); },
        endAlpha, duration);
}

// The sequence starts empty and has no target of its own. Kill still reaches the tweens put into
// it, since it looks at nested ones by their own targets.
SequencePtr Tweens::CreateSequence() {
    return Register(std::make_shared<Sequence>());
}

int Tweens::Kill(const Ref<Object>& target, bool complete) {
    return TweenManager::Instance().Kill(target, complete);
}

std::size_t Tweens::ActiveCount() {
    return TweenManager::Instance().activeCount();
}

} // namespace plat::anim
