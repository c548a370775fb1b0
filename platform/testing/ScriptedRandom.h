#pragma once

#include "platform/core/RandomSource.h"

#include <cstddef>
#include <deque>
#include <initializer_list>

namespace plat {

// A random source for tests that hands out scripted values in order: integers for the integer ranges,
// floats for the float ranges and Random::Value. Drawing with nothing left, or a scripted value outside
// the requested range, throws std::logic_error: the test's script does not match the code.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> ints, std::initializer_list<float> floats = {});

    void PushInts(std::initializer_list<int> values);
    void PushFloats(std::initializer_list<float> values);

    [[nodiscard]] std::size_t remainingInts() const { return ints_.size(); }
    [[nodiscard]] std::size_t remainingFloats() const { return floats_.size(); }

    [[nodiscard]] int NextInt(int min, int maxExclusive) override;
    [[nodiscard]] float NextFloat(float min, float max) override;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
};

} // namespace plat
