#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Vector3.h"

#include <functional>

namespace plat::anim {

// Moves a position to an end value in jumps: x and z go straight from the start to the end, y goes
// straight too plus an arc of height above that line in each of the jumps (a parabola, 0 at both ends of
// each jump, height at its middle). The ease (linear unless set) shapes the progress along the whole path.
// Fewer than one jump is a plain move.
class JumpTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    JumpTween(Getter getter, Setter setter, Vector3 endValue, float height, int jumps, float duration);

protected:
    void Capture() override;
    void Apply(float easedFraction) override;

private:
    Getter getter_;
    Setter setter_;
    Vector3 endValue_;
    float height_;
    int jumps_;
    Vector3 start_;
    Vector3 end_;
};

} // namespace plat::anim
