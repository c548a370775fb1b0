/*
 * Keeps the frame clocks in one process-wide state, which BeginFrame advances and the getters
 * read.
 */
#include "platform/core/Time.h"

#include <chrono>

namespace plat {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct Clocks {
    double time = 0.0;
    float deltaTime = 0.0f;
    std::int64_t frameCount = 0;
    bool realClock = false;
    SteadyClock::time_point startup = SteadyClock::now();
};

Clocks& State() {
    static Clocks clocks;
    return clocks;
}

} // namespace

double Time::time() {
    return State().time;
}

float Time::deltaTime() {
    return State().deltaTime;
}

std::int64_t Time::frameCount() {
    return State().frameCount;
}

double Time::realtimeSinceStartup() {
    const Clocks& clocks = State();
    // Without the real clock the result follows game time alone, however long the frames really
    // take.
    if (!clocks.realClock) {
        return clocks.time;
    }
    return std::chrono::duration<double>(SteadyClock::now() - clocks.startup).count();
}

void Time::BeginFrame(double deltaSeconds) {
    Clocks& clocks = State();
    // Summed from the double, so the rounding of the float delta does not build up in game time.
    clocks.time += deltaSeconds;
    clocks.deltaTime = static_cast<float>(deltaSeconds);
    ++clocks.frameCount;
}

void Time::UseRealClock(bool real) {
    State().realClock = real;
}

void Time::Reset() {
    // Also turns the real clock off and moves start-up to now.
    State() = Clocks{};
}

} // namespace plat
