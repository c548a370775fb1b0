#pragma once

#include "platform/shell/DesktopWindow.h"
#include "platform/shell/TouchTracker.h"

#include <SDL.h>

namespace plat {

class World;

// Turns the window's SDL events into what the engine reads, once before each frame: the left mouse
// button as the primary pointer (press, move, release) and the wheel as scrolling (plat::ui::Input, in
// screen pixels); fingers as touches; Escape and the back key as the back key (plat::Keyboard); typed
// text, Backspace and Enter as typed text, with SDL's text input on exactly while an input field has the
// focus; the window's focus as the application's focus (World::NotifyApplicationFocus), minimising and
// restoring as the pause notifications; a new size as the screen size; closing as Application::Quit.
// Main thread.
class EventPump {
public:
    EventPump(const DesktopWindow& window, World& world);

    // Handles every event queued since the last call.
    void Pump();

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    [[nodiscard]] Vector2 ScreenPoint(int x, int y) const;
    void UpdateScreenSize() const;
    void SetFocused(bool focused);
    void SetPaused(bool paused);
    static void FollowTextFocus();

    const DesktopWindow& window_;
    World& world_;
    TouchTracker touches_;
    bool hadTouches_ = false;
    bool paused_ = false;
};

} // namespace plat
