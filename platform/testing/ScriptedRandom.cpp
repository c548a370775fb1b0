/*
 * Plays back two separate queues, one of integers and one of floats, taking from the front on a
 * successful draw. A draw that finds its queue empty or its next value out of range throws and
 * leaves both queues as they were.
 */
#include "platform/testing/ScriptedRandom.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace plat {
namespace {

// Appends rather than prepends: "[" + std::to_string(...) trips a false -Wrestrict report of GCC 12.
template <class T>
std::string RangeText(T min, T max, char closing) {
    std::string text = "[";
    text += std::to_string(min);
    text += ", ";
    text += std::to_string(max);
    text += closing;
    return text;
}

} // namespace

ScriptedRandom::ScriptedRandom(std::initializer_list<int> ints, std::initializer_list<float> floats)
    : ints_(ints), floats_(floats) {}

void ScriptedRandom::PushInts(std::initializer_list<int> values) {
    ints_.insert(ints_.end(), values);
}

void ScriptedRandom::PushFloats(std::initializer_list<float> values) {
    floats_.insert(floats_.end(), values);
}

int ScriptedRandom::NextInt(int min, int maxExclusive) {
    if (ints_.empty()) {
        throw std::logic_error("ScriptedRandom: no scripted integer left for a draw in " +
                               RangeText(min, maxExclusive, ')'));
    }
    const int value = ints_.front();
    // The upper bound is exclusive: a draw in [0, 3) accepts 0, 1 and 2, and one with min equal to
    // maxExclusive accepts nothing.
    if (value < min || value >= maxExclusive) {
        throw std::logic_error("ScriptedRandom: scripted integer " + std::to_string(value) + " is outside " +
                               RangeText(min, maxExclusive, ')'));
    }
    ints_.pop_front();
    return value;
}

float ScriptedRandom::NextFloat(float min, float max) {
    if (floats_.empty()) {
        throw std::logic_error("ScriptedRandom: no scripted float left for a draw in " +
                               RangeText(min, max, ']'));
    }
    const float value = floats_.front();
    // Both ends count as inside, and min and max may come in either order: (5, 1) accepts 1 to 5.
    // The message still prints them as passed, "[5.000000, 1.000000]".
    if (value < std::min(min, max) || value > std::max(min, max)) {
        throw std::logic_error("ScriptedRandom: scripted float " + std::to_string(value) + " is outside " +
                               RangeText(min, max, ']'));
    }
    floats_.pop_front();
    return value;
}

} // namespace plat
