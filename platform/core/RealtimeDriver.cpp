#include "platform/core/RealtimeDriver.h"

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <chrono>
#include <thread>

namespace plat {

RealtimeDriver::RealtimeDriver(World& world) : world_(world) {
    Time::UseRealClock(true);
}

RealtimeDriver::RealtimeDriver() : RealtimeDriver(World::Instance()) {}

double RealtimeDriver::FrameInterval(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameCap);
}

void RealtimeDriver::Run() {
    using Clock = std::chrono::steady_clock;
    auto previousStart = Clock::now();
    while (!Application::isQuitRequested()) {
        const auto frameStart = Clock::now();
        world_.RunFrame(std::chrono::duration<double>(frameStart - previousStart).count());
        previousStart = frameStart;
        if (Application::isQuitRequested()) {
            break;
        }
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(FrameInterval(Application::targetFrameRate())));
        std::this_thread::sleep_until(frameStart + interval);
    }
}

} // namespace plat
