#pragma once

#include "platform/core/RandomSource.h"

#include <cstdint>
#include <random>

namespace plat {

// The default random source: a 32-bit Mersenne twister.
class MersenneRandom final : public RandomSource {
public:
    explicit MersenneRandom(std::uint32_t seed);

    [[nodiscard]] int NextInt(int min, int maxExclusive) override;
    [[nodiscard]] float NextFloat(float min, float max) override;

private:
    std::mt19937 engine_;
};

} // namespace plat
