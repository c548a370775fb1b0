/*
 * Interpolates and hands the result to Deliver while the target is valid; from 2 to 6 at 0.25 it
 * is 3.
 */
#include "toolkit/FloatTween.h"

#include <algorithm>

namespace bingo {

void FloatTween::TweenValue(float percentage) {
    if (!ValidTarget()) {
        return;
    }
    const float p = std::clamp(percentage, 0.0F, 1.0F);
    Deliver(m_StartValue + (m_TargetValue - m_StartValue) * p);
}

} // namespace bingo
