#pragma once

namespace bingo {

// The contract of a value tween's record: the value at a fraction of the way, the clock it counts, its
// length, whether it has a value callback, and its finish callback.
class ITweenValue {
public:
    virtual ~ITweenValue() = default;

    virtual void TweenValue(float percentage) = 0;
    [[nodiscard]] virtual bool ignoreTimeScale() const = 0;
    [[nodiscard]] virtual float duration() const = 0;
    [[nodiscard]] virtual bool ValidTarget() const = 0;
    virtual void Finish() = 0;

protected:
    ITweenValue() = default;
    ITweenValue(const ITweenValue&) = default;
    ITweenValue& operator=(const ITweenValue&) = default;
};

} // namespace bingo
