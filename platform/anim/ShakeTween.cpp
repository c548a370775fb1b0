/*
 * Draws a random path of offsets once, in Capture, and replays it by interpolation. Apply adds the
 * current offset to the captured start value, so the shake never drifts.
 */
#include "platform/anim/ShakeTween.h"

#include "platform/anim/TweenMath.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace plat::anim {
namespace {

constexpr float kHalfTurnDegrees = 180.0F;
constexpr float kFullTurnDegrees = 360.0F;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / kHalfTurnDegrees;
constexpr int kMinSegments = 2;

} // namespace

ShakeTween::ShakeTween(Getter getter, Setter setter, float duration, Settings settings)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), settings_(settings) {
    SetEase(Ease::Linear);
}

void ShakeTween::Capture() {
    start_ = getter_();
    // Vibrato 10 over 0.5 s gives 5 segments and 6 points; the minimum of 2 leaves at least one
    // point between the zero ends.
    const int segments = std::max(
        kMinSegments, static_cast<int>(std::lround(static_cast<float>(settings_.vibrato) * duration())));
    path_.assign(static_cast<std::size_t>(segments) + 1, Vector3::zero());
    float angle = Random::Range(0.0F, kFullTurnDegrees);
    for (int i = 1; i < segments; ++i) {
        angle += kHalfTurnDegrees + Random::Range(-settings_.randomness, settings_.randomness);
        const float fade =
            settings_.fadeOut ? 1.0F - static_cast<float>(i) / static_cast<float>(segments) : 1.0F;
        // One cosine scales all axes together, so the value swings along the line of strength.
        // Half a turn flips its sign, and randomness 0 alternates exactly.
        path_[static_cast<std::size_t>(i)] =
            settings_.strength * (std::cos(angle * kRadiansPerDegree) * fade);
    }
}

Vector3 ShakeTween::OffsetAt(float fraction) const {
    const auto segments = static_cast<float>(path_.size() - 1);
    const float position = std::clamp(fraction, 0.0F, 1.0F) * segments;
    // Capped so that index + 1 is still a valid point at fraction 1.
    const auto index = std::min(static_cast<std::size_t>(position), path_.size() - 2);
    return TweenMath::Lerp(path_[index], path_[index + 1], position - static_cast<float>(index));
}

void ShakeTween::Apply(float easedFraction) {
    setter_(easedFraction >= 1.0F ? start_ : start_ + OffsetAt(easedFraction));
}

} // namespace plat::anim
