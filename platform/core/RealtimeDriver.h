#pragma once

namespace plat {

class World;

// Runs frames in real time until Application::Quit is requested, at most targetFrameRate frames per
// second (kDefaultFrameCap when no target is set). Game time advances by the measured time between
// frame starts; realtimeSinceStartup reads the real clock.
class RealtimeDriver {
public:
    static constexpr int kDefaultFrameCap = 60;

    explicit RealtimeDriver(World& world);
    RealtimeDriver();

    // Returns after the frame in which quitting was requested (at once when it already was).
    void Run();

    // Seconds between frame starts for a target frame rate.
    [[nodiscard]] static double FrameInterval(int targetFrameRate);

private:
    World& world_;
};

} // namespace plat
