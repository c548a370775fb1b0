#pragma once

namespace plat::anim {

// Easing curves of the tween library: how the eased fraction follows the time fraction.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The library's default easing, used by every tween that does not choose one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

class Easing {
public:
    // The eased fraction at time fraction t: exactly 0 for t <= 0 and exactly 1 for t >= 1; in between it
    // may leave [0, 1] (back and elastic curves overshoot).
    [[nodiscard]] static float Evaluate(Ease ease, float t);
};

} // namespace plat::anim
