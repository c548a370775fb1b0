/*
 * Keeps the process-wide application settings, the quit flag and the lifecycle listeners, each in
 * a function-local static made on first use. The setters only store values for other code to read.
 * Quit merely raises a flag to be polled, while listeners hear of quitting through the separate
 * NotifyQuitting. Events reach the listeners through Tell, in the order they were added.
 */
#include "platform/core/Application.h"

#include "platform/core/Guard.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

// Atomic, unlike the plain settings, so a quit can be requested on one thread and seen on another.
std::atomic<bool>& QuitRequested() {
    static std::atomic<bool> requested{false};
    return requested;
}

struct Listener {
    HookId id;
    Application::LifecycleListener listen;
    // Tells a snapshot still being walked that the entry has left the list.
    bool removed = false;
};

struct Listeners {
    std::vector<std::shared_ptr<Listener>> entries;
    std::uint64_t lastId = 0;
};

Listeners& LifecycleListeners() {
    static Listeners listeners;
    return listeners;
}

// A listener removed by an earlier one during the same event is not called.
void Tell(LifecycleEvent event) {
    // A copy, so listeners may add or remove others while they run without upsetting the loop. One
    // added during an event first hears the next one, and the shared pointers keep a listener that
    // removes itself alive until its call returns.
    const auto snapshot = LifecycleListeners().entries;
    for (const auto& listener : snapshot) {
        if (!listener->removed) {
            Guard::Run([&] { listener->listen(event); }, "lifecycle listener");
        }
    }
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

void Application::NotifyPause(bool paused) {
    Tell(paused ? LifecycleEvent::Paused : LifecycleEvent::Resumed);
}

void Application::NotifyQuitting() {
    Tell(LifecycleEvent::Quitting);
}

HookId Application::AddLifecycleListener(LifecycleListener listener) {
    Listeners& listeners = LifecycleListeners();
    // Counts up before use, so the first id is 1; removals do not lower the counter.
    const auto id = static_cast<HookId>(++listeners.lastId);
    listeners.entries.push_back(std::make_shared<Listener>(Listener{id, std::move(listener)}));
    return id;
}

bool Application::RemoveLifecycleListener(HookId id) {
    auto& entries = LifecycleListeners().entries;
    const auto found = std::ranges::find(entries, id, [](const auto& listener) { return listener->id; });
    if (found == entries.end()) {
        return false;
    }
    (*found)->removed = true;
    // Comes after the flag is set, as erasing invalidates found. A running Tell shares the entry
    // and so sees the flag.
    entries.erase(found);
    return true;
}

// Restores the settings and clears the quit request; registered listeners and the id counter stay
// as they are.
void Application::Reset() {
    State() = Settings{};
    QuitRequested().store(false);
}

} // namespace plat
