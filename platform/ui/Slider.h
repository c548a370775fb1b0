#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

namespace plat::ui {

// A value between a minimum and a maximum, shown by a fill and a handle whose anchors it drives.
// Properties: those of Selectable, "minValue" (0), "maxValue" (1), "wholeNumbers" (false), "value" (0),
// "direction" (LeftToRight, RightToLeft, BottomToTop, TopToBottom), "fillRect" and "handleRect" (paths).
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static constexpr std::array<std::pair<std::string_view, Direction>, 4> kDirectionNames{{
        {"LeftToRight", Direction::LeftToRight},
        {"RightToLeft", Direction::RightToLeft},
        {"BottomToTop", Direction::BottomToTop},
        {"TopToBottom", Direction::TopToBottom},
    }};

    [[nodiscard]] float minValue() const noexcept { return minValue_; }
    void SetMinValue(float minValue);
    [[nodiscard]] float maxValue() const noexcept { return maxValue_; }
    void SetMaxValue(float maxValue);
    [[nodiscard]] bool wholeNumbers() const noexcept { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers);

    [[nodiscard]] float value() const noexcept { return value_; }
    // Clamped to the range (and rounded for whole numbers); the value-changed listeners get the new value
    // when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range; 0 for an empty range.
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    [[nodiscard]] UIEvent<float>& onValueChanged() noexcept { return onValueChanged_; }

    [[nodiscard]] Direction direction() const noexcept { return direction_; }
    void SetDirection(Direction direction);
    [[nodiscard]] const Ref<RectTransform>& fillRect() const noexcept { return fillRect_; }
    void SetFillRect(Ref<RectTransform> fill);
    [[nodiscard]] const Ref<RectTransform>& handleRect() const noexcept { return handleRect_; }
    void SetHandleRect(Ref<RectTransform> handle);

    // Written through the setters, so that the value ends inside the range read before it and the fill
    // and the handle follow it.
    static constexpr auto Properties() {
        return std::tuple_cat(
            Selectable::Properties(),
            std::tuple{Property("minValue", &Slider::minValue_, &Slider::SetMinValue),
                       Property("maxValue", &Slider::maxValue_, &Slider::SetMaxValue),
                       Property("wholeNumbers", &Slider::wholeNumbers_, &Slider::SetWholeNumbers),
                       Property("direction", &Slider::direction_, kDirectionNames),
                       Property("fillRect", &Slider::fillRect_, &Slider::SetFillRect),
                       Property("handleRect", &Slider::handleRect_, &Slider::SetHandleRect),
                       Property("value", &Slider::value_, &Slider::SetValueWithoutNotify)});
    }

protected:
    void OnDestroy() override;

private:
    void Set(float value, bool notify);
    [[nodiscard]] float ClampValue(float value) const;
    // Moves the fill's and the handle's anchors to the value.
    void UpdateVisuals();

    float minValue_ = 0.0F;
    float maxValue_ = 1.0F;
    bool wholeNumbers_ = false;
    float value_ = 0.0F;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    UIEvent<float> onValueChanged_;
};

} // namespace plat::ui
