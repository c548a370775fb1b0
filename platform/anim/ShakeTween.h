#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Vector3.h"

#include <functional>
#include <vector>

namespace plat::anim {

// Shakes a vector value (a rotation in degrees, a position) around its start value and ends exactly on
// it. The shake visits vibrato points per second: each turns about half round from the one before, give or
// take up to randomness degrees (drawn from the game's random generator when the shake starts), with the
// strength per axis, fading out to nothing over the shake when asked. Linear easing unless set.
class ShakeTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    struct Settings {
        Vector3 strength;
        int vibrato = 10;
        float randomness = 90.0F;
        bool fadeOut = true;
    };

    ShakeTween(Getter getter, Setter setter, float duration, Settings settings);

protected:
    void Capture() override;
    void Apply(float easedFraction) override;

private:
    [[nodiscard]] Vector3 OffsetAt(float fraction) const;

    Getter getter_;
    Setter setter_;
    Settings settings_;
    Vector3 start_;
    // Offsets from the start at evenly spaced fractions, 0 at both ends.
    std::vector<Vector3> path_;
};

} // namespace plat::anim
