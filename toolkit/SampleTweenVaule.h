#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>

namespace bingo {

// Value tweens for the screens: each call starts a new tween on the host component (see TweenRunner), so
// tweens never cancel each other. time is the length in seconds of game time.
class SampleTweenVaule {
public:
    using FloatThing = std::function<void(float)>;
    using IntThing = std::function<void(std::int32_t)>;
    using ColorThing = std::function<void(const plat::Color&)>;
    using FinishCallback = std::function<void()>;

    SampleTweenVaule() = delete;

    static void FloatTween(const plat::Ref<plat::Component>& contaner, float start, float target, float time,
                           FloatThing tweenThing, FinishCallback finishCallback = {});
    static void Float0To1Tween(const plat::Ref<plat::Component>& contaner, float time, FloatThing tweenThing,
                               FinishCallback finishCallback = {});
    static void IntTween(const plat::Ref<plat::Component>& contaner, std::int32_t start, std::int32_t target,
                         float time, IntThing tweenThing, FinishCallback finishCallback = {});
    // colorModel: the number of a ColorTween::ColorTweenMode (0 all, 1 RGB, 2 alpha).
    static void ColorTween(const plat::Ref<plat::Component>& contaner, const plat::Color& startColor,
                           const plat::Color& targetColor, float time, ColorThing tweenThing,
                           FinishCallback finishCallback = {}, int colorModel = 0);
};

} // namespace bingo
