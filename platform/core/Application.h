#pragma once

#include "platform/core/HookId.h"

#include <functional>

namespace plat {

// Values of Application::sleepTimeout other than a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// What the app's lifecycle tells the engine's modules.
enum class LifecycleEvent {
    Paused,   // the app went to the background
    Resumed,  // the app came back to the front
    Quitting, // the frame loop has ended for good
};

// Application-wide settings, the quit request and the lifecycle notifications.
class Application {
public:
    using LifecycleListener = std::function<void(LifecycleEvent event)>;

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

    // The app went to the background (paused) or came back to the front, as a phone reports it: Paused
    // or Resumed reaches the lifecycle listeners. Main thread only.
    static void NotifyPause(bool paused);
    // Called once the frame loop has ended for good, after a quit or after a counted run: Quitting reaches
    // the lifecycle listeners. Main thread only.
    static void NotifyQuitting();

    // Listeners hear the lifecycle events in the order they were added, each guarded. Reset keeps them:
    // they belong to the modules that added them. Main thread only.
    [[nodiscard]] static HookId AddLifecycleListener(LifecycleListener listener);
    static bool RemoveLifecycleListener(HookId id);

    // Back to the default settings; no quit requested.
    static void Reset();

private:
    friend class World;
    static void SetFocused(bool focused);
};

} // namespace plat
