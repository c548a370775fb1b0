/*
 * Hands out queued integers and floats in the order they were pushed, each kind from its own
 * queue. A draw that finds its queue empty or its next value out of range throws, so a script that
 * does not fit the draws fails instead of being adjusted.
 */
#include "platform/core/ScriptedRandom.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace plat {

ScriptedRandom::ScriptedRandom(std::initializer_list<int> ints, std::initializer_list<float> floats)
    : ints_(ints), floats_(floats) {}

void ScriptedRandom::PushInts(std::initializer_list<int> values) {
    ints_.insert(ints_.end(), values);
}

void ScriptedRandom::PushFloats(std::initializer_list<float> values) {
    floats_.insert(floats_.end(), values);
}

int ScriptedRandom::NextInt(int min, int maxExclusive) {
    const std::string range = "[" + std::to_string(min) + ", " + std::to_string(maxExclusive) + ")";
    if (ints_.empty()) {
        throw std::logic_error("ScriptedRandom: no scripted integer left for a draw in " + range);
    }
    const int value = ints_.front();
    // For the range [0, 3) a scripted 2 passes and a 3 throws. The value is popped only after this
    // check, so a refused one stays at the front.
    if (value < min || value >= maxExclusive) {
        throw std::logic_error("ScriptedRandom: scripted integer " + std::to_string(value) + " is outside " +
                               range);
    }
    ints_.pop_front();
    return value;
}

float ScriptedRandom::NextFloat(float min, float max) {
    const std::string range = "[" + std::to_string(min) + ", " + std::to_string(max) + "]";
    if (floats_.empty()) {
        throw std::logic_error("ScriptedRandom: no scripted float left for a draw in " + range);
    }
    const float value = floats_.front();
    // The bounds may come in either order: a draw between 5 and 1 accepts 3.
    if (value < std::min(min, max) || value > std::max(min, max)) {
        throw std::logic_error("ScriptedRandom: scripted float " + std::to_string(value) + " is outside " +
                               range);
    }
    floats_.pop_front();
    return value;
}

} // namespace plat
