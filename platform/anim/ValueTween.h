#pragma once

#include "platform/anim/Tween.h"
#include "platform/anim/TweenMath.h"

#include <functional>
#include <utility>

namespace plat::anim {

// A tween of one value read and written through a getter and a setter: float, Vector2, Vector3 or Color.
// The start value is read when the tween starts; a relative end value is added to it.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {}

    [[nodiscard]] const T& startValue() const noexcept { return start_; }
    [[nodiscard]] const T& endValue() const noexcept { return end_; }

protected:
    void Capture() override {
        start_ = getter_();
        end_ = isRelative() ? TweenMath::Add(start_, endValue_) : endValue_;
    }
    void Apply(float easedFraction) override { setter_(TweenMath::Lerp(start_, end_, easedFraction)); }

private:
    Getter getter_;
    Setter setter_;
    T endValue_;
    T start_{};
    T end_{};
};

} // namespace plat::anim
