#pragma once

#include "platform/core/Color.h"
#include "toolkit/TargetedTween.h"

#include <utility>

namespace bingo {

// A colour running from a start to a target, channel by channel as FloatTween runs a float; in mode RGB
// the alpha stays the start's, in mode Alpha the red, green and blue do.
class ColorTween final : public TargetedTween<const plat::Color&> {
public:
    enum class ColorTweenMode { All = 0, RGB = 1, Alpha = 2 };

    void TweenValue(float percentage) override;
    [[nodiscard]] const plat::Color& startColor() const { return m_StartColor; }
    void SetStartColor(const plat::Color& color) { m_StartColor = color; }
    [[nodiscard]] const plat::Color& targetColor() const { return m_TargetColor; }
    void SetTargetColor(const plat::Color& color) { m_TargetColor = color; }
    [[nodiscard]] ColorTweenMode tweenMode() const { return m_TweenMode; }
    void SetColorTweenMode(ColorTweenMode mode) { m_TweenMode = mode; }

private:
    plat::Color m_StartColor;
    plat::Color m_TargetColor;
    ColorTweenMode m_TweenMode = ColorTweenMode::All;
};

} // namespace bingo
