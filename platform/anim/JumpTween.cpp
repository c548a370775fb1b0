/*
 * Moves a point along a straight line and adds parabolic hops to its y. Capture fixes both ends
 * once, and Apply computes each position afresh from the fraction, so no error builds up between
 * updates.
 */
#include "platform/anim/JumpTween.h"

#include "platform/anim/TweenMath.h"

#include <cmath>
#include <utility>

namespace plat::anim {
namespace {

// The parabola through (0, 0), (0.5, 1) and (1, 0).
constexpr float kArcPeakFactor = 4.0F;

} // namespace

JumpTween::JumpTween(Getter getter, Setter setter, Vector3 endValue, float height, int jumps, float duration)
    : Tween(duration)
    , getter_(std::move(getter))
    , setter_(std::move(setter))
    , endValue_(endValue)
    , height_(height)
    , jumps_(jumps) {
    SetEase(Ease::Linear);
}

void JumpTween::Capture() {
    start_ = getter_();
    end_ = isRelative() ? TweenMath::Add(start_, endValue_) : endValue_;
}

void JumpTween::Apply(float easedFraction) {
    Vector3 value = TweenMath::Lerp(start_, end_, easedFraction);
    if (jumps_ >= 1) {
        // With 2 jumps, fraction 0.25 gives inJump 0.5 and the full height; fraction 1 gives 0.
        const float jumpsDone = easedFraction * static_cast<float>(jumps_);
        const float inJump = jumpsDone - std::floor(jumpsDone);
        value.y += height_ * kArcPeakFactor * inJump * (1.0F - inJump);
    }
    setter_(value);
}

} // namespace plat::anim
