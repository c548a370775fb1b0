#pragma once

#include <functional>

namespace plat {

class World;

// Runs frames in real time until Application::Quit is requested, at most targetFrameRate frames per
// second (kDefaultFrameCap when no target is set): between frames it sleeps until the next frame is due,
// so it never spins. Game time advances by the measured time between frame starts; realtimeSinceStartup
// reads the real clock.
class RealtimeDriver {
public:
    static constexpr int kDefaultFrameCap = 60;

    // What a program does around each frame, inside the frame's time: a window feeds the events that came
    // since the last frame before it, and draws and shows the frame after it. Either may be unset; each is
    // guarded as the frame's callbacks are.
    struct FrameSteps {
        std::function<void()> before;
        std::function<void()> after;

        void RunBefore() const;
        void RunAfter() const;
    };

    explicit RealtimeDriver(World& world, FrameSteps steps = {});
    RealtimeDriver();

    // Returns after the frame in which quitting was requested (at once when it already was).
    void Run();

    // Seconds between frame starts for a target frame rate.
    [[nodiscard]] static double FrameInterval(int targetFrameRate);

private:
    World& world_;
    FrameSteps steps_;
};

} // namespace plat
