/*
 * Drains SDL's queue once a frame and routes each event by type to the pointer, touch, key, text
 * or window handling. Mouse, key and text input is forwarded as it is read, while fingers gather
 * in the tracker and are published together once the queue is empty. Positions pass through the
 * window's geometry on the way, and focus and pause are passed on only when they change.
 */
#include "platform/shell/EventPump.h"

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/device/Keyboard.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"

#include <string_view>

namespace plat {
namespace {

using ui::Input;

// A flipped wheel reports reversed amounts, so they are negated back: a preciseY of 1.5 becomes
// -1.5.
Vector2 Wheel(const SDL_MouseWheelEvent& event) {
    const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
    return {event.preciseX * sign, event.preciseY * sign};
}

} // namespace

// Sets the screen size and the text input state at once, without waiting for a window event or the
// first Pump.
EventPump::EventPump(const DesktopWindow& window, World& world) : window_(window), world_(world) {
    UpdateScreenSize();
    FollowTextFocus();
}

void EventPump::Pump() {
    // Must come before the polling: it resets the phases, and run later it would wipe out what
    // this frame's events set.
    touches_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    // Only while fingers are or were down, so that a mouse-only frame leaves the touches alone.
    const bool hasTouches = !touches_.touches().empty();
    // hadTouches_ allows one more call after the last touch is gone. A finger lifted in frame 5 is
    // published as Ended in frame 5, frame 6 publishes the empty list, and frame 7 makes no call.
    if (hasTouches || hadTouches_) {
        Input::SetTouches(touches_.touches());
    }
    hadTouches_ = hasTouches;
    FollowTextFocus();
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
    case SDL_MOUSEMOTION:
        Input::MovePointer(ScreenPoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            Input::PressPointer(ScreenPoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            Input::ReleasePointer(ScreenPoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL:
        Input::AddScroll(Wheel(event.wheel));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        Input::AddTypedText(event.text.text);
        break;
    default:
        break;
    }
}

void EventPump::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetFocused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetFocused(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        SetPaused(false);
        break;
    // A move to a display of another density can change the pixel size while the points stay the
    // same.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        UpdateScreenSize();
        break;
    default:
        break;
    }
}

void EventPump::HandleKey(const SDL_KeyboardEvent& event) {
    const bool pressed = event.type == SDL_KEYDOWN;
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // A held key repeats its downs; the back key is pressed once.
        if (!pressed) {
            Keyboard::PostKeyUp(KeyCode::Escape);
        } else if (event.repeat == 0) {
            Keyboard::PostKeyDown(KeyCode::Escape);
        }
        break;
    case SDLK_BACKSPACE:
        // Repeats count here, so a held Backspace keeps typing; Enter below takes only the first
        // down.
        if (pressed) {
            // The length is given because the view covers a single character, with no terminator
            // after it.
            Input::AddTypedText(std::string_view(&Input::kBackspace, 1));
        }
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (pressed && event.repeat == 0) {
            Input::AddTypedText(std::string_view(&Input::kEnter, 1));
        }
        break;
    default:
        break;
    }
}

void EventPump::HandleFinger(const SDL_TouchFingerEvent& event) {
    const Vector2 position = window_.geometry().FromFraction(event.x, event.y);
    switch (event.type) {
    case SDL_FINGERDOWN:
        touches_.Down(event.fingerId, position);
        break;
    case SDL_FINGERMOTION:
        touches_.Move(event.fingerId, position);
        break;
    // Handle passes on only three finger types, so this is SDL_FINGERUP.
    default:
        touches_.Up(event.fingerId, position);
        break;
    }
}

Vector2 EventPump::ScreenPoint(int x, int y) const {
    return window_.geometry().FromWindowPoint(x, y);
}

void EventPump::UpdateScreenSize() const {
    Input::SetScreenSize(window_.geometry().pixels);
}

// The window reports focus changes more than once (a click on its frame, a dialog of the desktop): the
// application hears only real changes.
void EventPump::SetFocused(bool focused) {
    // The current state is read from Application, not from a member as paused_ is.
    if (focused != Application::isFocused()) {
        world_.NotifyApplicationFocus(focused);
    }
}

// Restored also follows un-maximising: only a minimised window resumes.
void EventPump::SetPaused(bool paused) {
    // paused_ starts false, so a restore with no minimise before it changes nothing.
    if (paused != paused_) {
        paused_ = paused;
        Application::NotifyPause(paused);
    }
}

// Compares with SDL's own state, so it starts or stops text input only on a difference, whichever
// side changed. Pump calls it after the events, so a field that gains the focus later in the frame
// gets text input at the next Pump.
void EventPump::FollowTextFocus() {
    const bool editing = static_cast<bool>(ui::InputField::focused());
    if (editing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (editing) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

} // namespace plat
