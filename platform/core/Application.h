#pragma once

namespace plat {

// Values of Application::sleepTimeout other than a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// Application-wide settings and the quit request.
class Application {
public:
    // No frame-rate target: the real-time driver then uses its default cap.
    static constexpr int kNoTargetFrameRate = -1;

    [[nodiscard]] static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    [[nodiscard]] static bool runInBackground();
    static void SetRunInBackground(bool run);

    [[nodiscard]] static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Set by World::NotifyApplicationFocus; true at start.
    [[nodiscard]] static bool isFocused();

    // Asks the real-time driver to stop after the current frame. Safe from any thread.
    static void Quit();
    [[nodiscard]] static bool isQuitRequested();

    static void Reset();

private:
    friend class World;
    static void SetFocused(bool focused);
};

} // namespace plat
