#pragma once

#include "toolkit/ITweenValue.h"

#include <functional>
#include <utility>

namespace bingo {

// What every value tween shares: the setter it drives, its duration and its finish callback.
template <class Argument>
class TargetedTween : public ITweenValue {
public:
    using Target = std::function<void(Argument)>;
    using FinishCallback = std::function<void()>;

    [[nodiscard]] bool ignoreTimeScale() const override { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }
    [[nodiscard]] float duration() const override { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    [[nodiscard]] bool ValidTarget() const override { return static_cast<bool>(m_Target); }
    void Finish() override {
        if (m_FishCallBack) {
            m_FishCallBack();
        }
    }

    [[nodiscard]] const Target& tweenThing() const { return m_Target; }
    void SetTweenThing(Target target) { m_Target = std::move(target); }
    [[nodiscard]] const FinishCallback& finshCallback() const { return m_FishCallBack; }
    void SetFinshCallback(FinishCallback callback) { m_FishCallBack = std::move(callback); }

protected:
    // Hands a value to the setter, when there is one.
    void Deliver(Argument value) const {
        if (m_Target) {
            m_Target(value);
        }
    }

private:
    Target m_Target;
    FinishCallback m_FishCallBack;
    float m_Duration = 0.0F;
    bool m_IgnoreTimeScale = false;
};

} // namespace bingo
