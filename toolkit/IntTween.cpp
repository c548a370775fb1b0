#include "toolkit/IntTween.h"

#include <algorithm>
#include <cmath>

namespace bingo {
namespace {

constexpr double kHalf = 0.5;

// Rounds to the nearest integer, halves to the even neighbour, whatever the floating-point environment.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > kHalf) {
        return below + 1.0;
    }
    if (fraction < kHalf) {
        return below;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

} // namespace

std::int32_t IntTween::ValueAt(std::int32_t start, std::int32_t target, float p) {
    const float clamped = std::clamp(p, 0.0F, 1.0F);
    if (clamped >= 1.0F) {
        return target;
    }
    const auto difference = static_cast<std::int64_t>(target) - static_cast<std::int64_t>(start);
    const double value =
        static_cast<double>(start) + static_cast<double>(difference) * static_cast<double>(clamped);
    // Between start and target, so within the 32-bit range.
    return static_cast<std::int32_t>(RoundHalfToEven(value));
}

void IntTween::TweenValue(float percentage) {
    if (ValidTarget()) {
        Deliver(ValueAt(m_StartValue, m_TargetValue, percentage));
    }
}

} // namespace bingo
