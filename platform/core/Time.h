#pragma once

#include <cstdint>

namespace plat {

// Frame clocks. Game time is the clock at the start of the current frame, in seconds (double), starting
// at 0 before the first frame; it advances only between frames. The first frame starts one delta after 0.
class Time {
public:
    [[nodiscard]] static double time();
    // Seconds between the start of the previous frame and of this one.
    [[nodiscard]] static float deltaTime();
    // Frames begun so far: 0 before the first frame, 1 during it.
    [[nodiscard]] static std::int64_t frameCount();
    // Seconds since start-up: real time under the real-time driver, the manual clock (game time) otherwise.
    [[nodiscard]] static double realtimeSinceStartup();

private:
    friend class World;
    friend class HeadlessDriver;
    friend class RealtimeDriver;

    static void BeginFrame(double deltaSeconds);
    static void UseRealClock(bool real);
    static void Reset();
};

} // namespace plat
