#include "platform/core/Application.h"

#include <atomic>

namespace plat {
namespace {

struct Settings {
    int targetFrameRate = Application::kNoTargetFrameRate;
    bool runInBackground = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool focused = true;
};

Settings& State() {
    static Settings settings;
    return settings;
}

std::atomic<bool>& QuitRequested() {
    static std::atomic<bool> requested{false};
    return requested;
}

} // namespace

int Application::targetFrameRate() {
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Application::runInBackground() {
    return State().runInBackground;
}

void Application::SetRunInBackground(bool run) {
    State().runInBackground = run;
}

int Application::sleepTimeout() {
    return State().sleepTimeout;
}

void Application::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

bool Application::isFocused() {
    return State().focused;
}

void Application::SetFocused(bool focused) {
    State().focused = focused;
}

void Application::Quit() {
    QuitRequested().store(true);
}

bool Application::isQuitRequested() {
    return QuitRequested().load();
}

void Application::Reset() {
    State() = Settings{};
    QuitRequested().store(false);
}

} // namespace plat
