/*
 * Computes one step of a colour tween: all four channels are blended first, then those outside the
 * mode are set back to the start colour, and Deliver gets the result.
 */
#include "toolkit/ColorTween.h"

#include <algorithm>

namespace bingo {
namespace {

float Between(float start, float target, float p) {
    return start + (target - start) * p;
}

} // namespace

void ColorTween::TweenValue(float percentage) {
    if (!ValidTarget()) {
        return;
    }
    // A percentage beyond the range, such as 1.2, counts as 1 and gives the target colour.
    const float p = std::clamp(percentage, 0.0F, 1.0F);
    plat::Color color{
        Between(m_StartColor.r, m_TargetColor.r, p), Between(m_StartColor.g, m_TargetColor.g, p),
        Between(m_StartColor.b, m_TargetColor.b, p), Between(m_StartColor.a, m_TargetColor.a, p)};
    // For alpha from 1 to 0 at p = 0.5, mode All delivers 0.5 and mode RGB delivers 1.
    if (m_TweenMode == ColorTweenMode::RGB) {
        color.a = m_StartColor.a;
    } else if (m_TweenMode == ColorTweenMode::Alpha) {
        color.r = m_StartColor.r;
        color.g = m_StartColor.g;
        color.b = m_StartColor.b;
    }
    Deliver(color);
}

} // namespace bingo
