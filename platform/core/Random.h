#pragma once

#include "platform/core/RandomSource.h"

#include <cstdint>
#include <memory>

namespace plat {

// The process-wide random generator of the game. Unseeded, it starts from a random seed; tests seed it
// or replace its source with a ScriptedRandom. Main thread only.
class Random {
public:
    // An integer in [min, max); min itself, without drawing, when max <= min.
    [[nodiscard]] static int Range(int min, int max);
    // A float between min and max, both included.
    [[nodiscard]] static float Range(float min, float max);
    // A float in [0, 1], both included.
    [[nodiscard]] static float Value();

    static void Seed(std::uint32_t seed);
    static void SetSource(std::shared_ptr<RandomSource> source);
    // Back to an unseeded generator.
    static void Reset();
};

} // namespace plat
