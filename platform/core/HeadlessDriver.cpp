/*
 * Steps a World frame by frame with a caller-given delta, having switched Time off the real clock
 * on construction.
 */
#include "platform/core/HeadlessDriver.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace plat {

HeadlessDriver::HeadlessDriver(World& world) : world_(world) {
    Time::UseRealClock(false);
}

HeadlessDriver::HeadlessDriver() : HeadlessDriver(World::Instance()) {}

void HeadlessDriver::RunFrames(int count, double deltaSeconds) {
    for (int frame = 0; frame < count; ++frame) {
        world_.RunFrame(deltaSeconds);
    }
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames, double deltaSeconds) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        world_.RunFrame(deltaSeconds);
        // Tested after a frame, so a condition that already holds still costs one frame; maxFrames
        // 0 returns false untested.
        if (done()) {
            return true;
        }
    }
    return false;
}

} // namespace plat
