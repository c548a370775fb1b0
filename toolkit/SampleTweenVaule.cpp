/*
 * Packs the arguments of a value tween into a tween record and hands that to a runner made for the
 * one call. The float, integer and colour versions follow the same steps: set the ends, the
 * duration and the callbacks, then move the record into StartTween. The runner is a temporary and
 * nothing is returned, so a caller gets no handle to the tween from here.
 */
#include "toolkit/SampleTweenVaule.h"

#include "toolkit/ColorTween.h"
#include "toolkit/FloatTween.h"
#include "toolkit/IntTween.h"
#include "toolkit/TweenRunner.h"

#include <utility>

namespace bingo {

void SampleTweenVaule::FloatTween(const plat::Ref<plat::Component>& contaner, float start, float target,
                                  float time, FloatThing tweenThing, FinishCallback finishCallback) {
    // The bingo:: prefix is needed: inside this member the plain name FloatTween finds the
    // function, not the tween type.
    bingo::FloatTween info;
    info.SetStartValue(start);
    info.SetTargetValue(target);
    info.SetDuration(time);
    info.SetTweenThing(std::move(tweenThing));
    info.SetFinshCallback(std::move(finishCallback));
    TweenRunner<bingo::FloatTween>().StartTween(contaner, std::move(info));
}

void SampleTweenVaule::Float0To1Tween(const plat::Ref<plat::Component>& contaner, float time,
                                      FloatThing tweenThing, FinishCallback finishCallback) {
    // Fixes the ends at 0 and 1, for callers that want a progress fraction to scale themselves.
    FloatTween(contaner, 0.0F, 1.0F, time, std::move(tweenThing), std::move(finishCallback));
}

void SampleTweenVaule::IntTween(const plat::Ref<plat::Component>& contaner, std::int32_t start,
                                std::int32_t target, float time, IntThing tweenThing,
                                FinishCallback finishCallback) {
    // The ends stay 32-bit integers instead of going through FloatTween, since a float cannot hold
    // every whole number above 16777216.
    bingo::IntTween info;
    info.SetStartValue(start);
    info.SetTargetValue(target);
    info.SetDuration(time);
    info.SetTweenThing(std::move(tweenThing));
    info.SetFinshCallback(std::move(finishCallback));
    TweenRunner<bingo::IntTween>().StartTween(contaner, std::move(info));
}

void SampleTweenVaule::ColorTween(const plat::Ref<plat::Component>& contaner, const plat::Color& startColor,
                                  const plat::Color& targetColor, float time, ColorThing tweenThing,
                                  FinishCallback finishCallback, int colorModel) {
    bingo::ColorTween info;
    info.SetStartColor(startColor);
    info.SetTargetColor(targetColor);
    info.SetDuration(time);
    // The cast takes the number as it stands, so colorModel must be one of the mode's values.
    info.SetColorTweenMode(static_cast<bingo::ColorTween::ColorTweenMode>(colorModel));
    info.SetTweenThing(std::move(tweenThing));
    info.SetFinshCallback(std::move(finishCallback));
    TweenRunner<bingo::ColorTween>().StartTween(contaner, std::move(info));
}

} // namespace bingo
