#pragma once

#include "toolkit/TargetedTween.h"

#include <utility>

namespace bingo {

// A float running from a start to a target; values start + (target - start) * p with p limited to [0, 1].
class FloatTween final : public TargetedTween<float> {
public:
    void TweenValue(float percentage) override;
    [[nodiscard]] float startValue() const { return m_StartValue; }
    void SetStartValue(float value) { m_StartValue = value; }
    [[nodiscard]] float targetValue() const { return m_TargetValue; }
    void SetTargetValue(float value) { m_TargetValue = value; }

private:
    float m_StartValue = 0.0F;
    float m_TargetValue = 0.0F;
};

} // namespace bingo
