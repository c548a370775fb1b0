/*
 * Loops until quitting is requested: the before step, one world frame, the after step, then a
 * sleep. Deltas and deadlines are both measured from frame starts, so the work of a frame counts
 * against its interval.
 */
#include "platform/core/RealtimeDriver.h"

#include "platform/core/Application.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <chrono>
#include <string_view>
#include <thread>
#include <utility>

namespace plat {
namespace {

void RunStep(const std::function<void()>& step, std::string_view context) {
    if (step) {
        Guard::Run(step, context);
    }
}

} // namespace

void RealtimeDriver::FrameSteps::RunBefore() const {
    RunStep(before, "before the frame");
}

void RealtimeDriver::FrameSteps::RunAfter() const {
    RunStep(after, "after the frame");
}

RealtimeDriver::RealtimeDriver(World& world, FrameSteps steps) : world_(world), steps_(std::move(steps)) {
    Time::UseRealClock(true);
}

RealtimeDriver::RealtimeDriver() : RealtimeDriver(World::Instance()) {}

double RealtimeDriver::FrameInterval(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameCap);
}

void RealtimeDriver::Run() {
    using Clock = std::chrono::steady_clock;
    // Read just before the loop, so the first frame's delta is close to 0.
    auto previousStart = Clock::now();
    while (!Application::isQuitRequested()) {
        const auto frameStart = Clock::now();
        steps_.RunBefore();
        world_.RunFrame(std::chrono::duration<double>(frameStart - previousStart).count());
        steps_.RunAfter();
        previousStart = frameStart;
        // Tested again here so that quitting does not wait out the sleep.
        if (Application::isQuitRequested()) {
            break;
        }
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(FrameInterval(Application::targetFrameRate())));
        // After a 20 ms frame at 60 per second the deadline has already passed, so the next frame
        // starts at once.
        std::this_thread::sleep_until(frameStart + interval);
    }
}

} // namespace plat
