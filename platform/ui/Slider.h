#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace plat::ui {

// A value between a minimum and a maximum, shown by a fill and a handle whose anchors it drives.
// Properties: those of Selectable, "minValue" (0), "maxValue" (1), "wholeNumbers" (false), "value" (0),
// "direction" (LeftToRight, RightToLeft, BottomToTop, TopToBottom), "fillRect" and "handleRect" (paths).
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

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

    void ReadProperties(const TemplateProperties& properties);
    void CopyProperties(const Slider& source, const CopyContext& context);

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
