#pragma once

#include "toolkit/TargetedTween.h"

#include <cstdint>
#include <utility>

namespace bingo {

// An integer running from a start to a target: start + (target - start) * p rounded to the nearest
// integer, halves to the even neighbour, computed in 64 bits and double precision so that distant values
// neither overflow nor drift; exactly the target at p = 1.
class IntTween final : public TargetedTween<std::int32_t> {
public:
    void TweenValue(float percentage) override;
    [[nodiscard]] std::int32_t startValue() const { return m_StartValue; }
    void SetStartValue(std::int32_t value) { m_StartValue = value; }
    [[nodiscard]] std::int32_t targetValue() const { return m_TargetValue; }
    void SetTargetValue(std::int32_t value) { m_TargetValue = value; }

    // The value at p in [0, 1].
    [[nodiscard]] static std::int32_t ValueAt(std::int32_t start, std::int32_t target, float p);

private:
    std::int32_t m_StartValue = 0;
    std::int32_t m_TargetValue = 0;
};

} // namespace bingo
