/*
 * Keeps a value within its range and mirrors it in the anchors of an optional fill and handle.
 * Value changes pass through Set, which clamps, stores, redraws and then notifies if asked.
 * Setters of the range, direction or rects redraw by themselves, since they can alter the picture
 * while the value stays the same.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat::ui {
namespace {

bool IsHorizontal(Slider::Direction direction) {
    return direction == Slider::Direction::LeftToRight || direction == Slider::Direction::RightToLeft;
}

bool IsReversed(Slider::Direction direction) {
    return direction == Slider::Direction::RightToLeft || direction == Slider::Direction::TopToBottom;
}

float& Axis(Vector2& vector, bool horizontal) {
    return horizontal ? vector.x : vector.y;
}

} // namespace

void Slider::SetMinValue(float minValue) {
    minValue_ = minValue;
    Set(value_, true);
    // Set returns early for an unchanged value, yet the fraction depends on the range: value 1 is
    // drawn full in 0 to 1 but half in 0 to 2.
    UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue) {
    maxValue_ = maxValue;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) {
        return 0.0F;
    }
    // Also works for a descending range: from 10 to 0, value 7 gives -3 / -10 = 0.3.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0F, 1.0F);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * fraction);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
    fillRect_ = std::move(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> handle) {
    handleRect_ = std::move(handle);
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // Comparing after clamping means that pushing past an end already reached notifies nobody.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged_.Invoke(value_);
    }
}

float Slider::ClampValue(float value) const {
    // The bounds are sorted because std::clamp requires the lower one first, while minValue_ may
    // exceed maxValue_.
    float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) {
        clamped = std::round(clamped);
    }
    return clamped;
}

void Slider::UpdateVisuals() {
    const bool horizontal = IsHorizontal(direction_);
    const float fraction = normalizedValue();
    if (fillRect_) {
        Vector2 anchorMin{0.0F, 0.0F};
        Vector2 anchorMax{1.0F, 1.0F};
        // A reversed fill grows from the far edge: RightToLeft at 0.25 spans 0.75 to 1
        // horizontally. The other axis stays fully stretched.
        if (IsReversed(direction_)) {
            Axis(anchorMin, horizontal) = 1.0F - fraction;
        } else {
            Axis(anchorMax, horizontal) = fraction;
        }
        fillRect_->SetAnchors(anchorMin, anchorMax);
    }
    if (handleRect_) {
        Vector2 anchorMin{0.0F, 0.0F};
        Vector2 anchorMax{1.0F, 1.0F};
        // Equal anchors pin the handle to one point along the slider; at 0.25 reversed, that point
        // is 0.75.
        const float along = IsReversed(direction_) ? 1.0F - fraction : fraction;
        Axis(anchorMin, horizontal) = along;
        Axis(anchorMax, horizontal) = along;
        handleRect_->SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::OnDestroy() {
    // Listeners often hold the screen that holds this widget.
    onValueChanged_.RemoveAllListeners();
}

} // namespace plat::ui
