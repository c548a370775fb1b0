/*
 * Holds the keys of one animated property and gives its value at any time. The constructor refuses
 * an empty list and sorts the rest by time; Evaluate depends on both, as it reads the first key
 * unchecked and searches by halves. Before the first key and after the last, the value of that key
 * holds.
 */
#include "platform/anim/AnimationCurve.h"

#include "platform/anim/TweenMath.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace plat::anim {
namespace {

constexpr std::array kPropertyNames{
    std::pair{std::string_view("localPosition.x"), ClipProperty::LocalPositionX},
    std::pair{std::string_view("localPosition.y"), ClipProperty::LocalPositionY},
    std::pair{std::string_view("localPosition.z"), ClipProperty::LocalPositionZ},
    std::pair{std::string_view("localScale.x"), ClipProperty::LocalScaleX},
    std::pair{std::string_view("localScale.y"), ClipProperty::LocalScaleY},
    std::pair{std::string_view("localScale.z"), ClipProperty::LocalScaleZ},
    std::pair{std::string_view("localEulerAngles.x"), ClipProperty::LocalEulerAnglesX},
    std::pair{std::string_view("localEulerAngles.y"), ClipProperty::LocalEulerAnglesY},
    std::pair{std::string_view("localEulerAngles.z"), ClipProperty::LocalEulerAnglesZ},
    std::pair{std::string_view("color.r"), ClipProperty::ColorR},
    std::pair{std::string_view("color.g"), ClipProperty::ColorG},
    std::pair{std::string_view("color.b"), ClipProperty::ColorB},
    std::pair{std::string_view("color.a"), ClipProperty::ColorA},
    std::pair{std::string_view("alpha"), ClipProperty::GroupAlpha},
    std::pair{std::string_view("active"), ClipProperty::Active},
};

} // namespace

AnimationCurve::AnimationCurve(std::string path, ClipProperty property, std::vector<Keyframe> keys)
    : path_(std::move(path)), property_(property), keys_(std::move(keys)) {
    if (keys_.empty()) {
        throw std::invalid_argument("an animation curve needs a key");
    }
    // A stable sort keeps keys of equal time in their given order, which allows a jump: with (0,
    // 0), (0.5, 0), (0.5, 1), (1, 1) the value is 0 just before 0.5 and 1 at it.
    std::ranges::stable_sort(keys_, {}, &Keyframe::time);
}

float AnimationCurve::Evaluate(float time) const {
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    // The first key later than time; there is one before it.
    const auto next = std::ranges::upper_bound(keys_, time, {}, &Keyframe::time);
    if (next == keys_.end()) {
        return keys_.back().value;
    }
    const Keyframe& before = *std::prev(next);
    // An active flag does not blend; it keeps the value of the earlier key until the next one is
    // reached.
    if (property_ == ClipProperty::Active) {
        return before.value;
    }
    // Never 0, as before is not later than time and next is. For keys (0, 0.8) and (0.5, 1) at
    // 0.25, the share is 0.5 and the value 0.9.
    const float span = next->time - before.time;
    return TweenMath::Lerp(before.value, next->value, (time - before.time) / span);
}

std::optional<ClipProperty> AnimationCurve::ParseProperty(std::string_view name) {
    const auto found =
        std::ranges::find(kPropertyNames, name, &std::pair<std::string_view, ClipProperty>::first);
    if (found == kPropertyNames.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace plat::anim
