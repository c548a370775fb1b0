#pragma once

namespace plat {

// Where Random draws from: a seeded generator in play, a script in tests.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // An integer in [min, maxExclusive); called only with min < maxExclusive.
    [[nodiscard]] virtual int NextInt(int min, int maxExclusive) = 0;
    // A float between min and max, both included.
    [[nodiscard]] virtual float NextFloat(float min, float max) = 0;
};

} // namespace plat
