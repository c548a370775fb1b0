/*
 * Holds the one shared source behind the draws; Seed, SetSource and Reset replace it whole.
 */
#include "platform/core/Random.h"

#include "platform/core/MersenneRandom.h"

#include <random>
#include <stdexcept>
#include <utility>

namespace plat {
namespace {

std::shared_ptr<RandomSource> UnseededSource() {
    return std::make_shared<MersenneRandom>(std::random_device{}());
}

// Returned by reference so that callers can replace the source, which is made on first use.
std::shared_ptr<RandomSource>& Source() {
    static std::shared_ptr<RandomSource> source = UnseededSource();
    return source;
}

} // namespace

int Random::Range(int min, int max) {
    // The check upholds NextInt's precondition that min is below the exclusive maximum.
    return max <= min ? min : Source()->NextInt(min, max);
}

float Random::Range(float min, float max) {
    return Source()->NextFloat(min, max);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

void Random::Seed(std::uint32_t seed) {
    Source() = std::make_shared<MersenneRandom>(seed);
}

void Random::SetSource(std::shared_ptr<RandomSource> source) {
    // Refused before the assignment, so the previous source stays in use.
    if (!source) {
        throw std::invalid_argument("Random::SetSource: no source given");
    }
    Source() = std::move(source);
}

void Random::Reset() {
    Source() = UnseededSource();
}

} // namespace plat
