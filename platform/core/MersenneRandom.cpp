#include "platform/core/MersenneRandom.h"

namespace plat {
namespace {

// Floats are drawn as k / kFloatSteps with k in [0, kFloatSteps], so both ends can come up.
constexpr std::uint32_t kFloatSteps = 1U << 24U;

} // namespace

MersenneRandom::MersenneRandom(std::uint32_t seed) : engine_(seed) {}

int MersenneRandom::NextInt(int min, int maxExclusive) {
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float MersenneRandom::NextFloat(float min, float max) {
    const std::uint32_t step = std::uniform_int_distribution<std::uint32_t>(0, kFloatSteps)(engine_);
    if (step == kFloatSteps) {
        return max;
    }
    return min + (max - min) * (static_cast<float>(step) / static_cast<float>(kFloatSteps));
}

} // namespace plat
