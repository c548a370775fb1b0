/*
 * Keeps two copies of the player's input: the fed one, written by the feeding calls as events
 * arrive, and the frame one, read by the getters. The frame hook runs Sample to carry the first
 * into the second and then lets the EventSystem process, so feeding in between does not disturb
 * what the getters return; only the screen size is written to both at once. Presses, releases,
 * scroll and typed text are used up by a sample, while position, held state, keys and touches last
 * until they are fed again.
 */
#include "platform/ui/Input.h"

#include "platform/core/FrameHook.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

namespace plat::ui {
namespace {

struct FedInput {
    Vector2 position;
    bool held = false;
    // Stays set until the next sample even if the pointer is released first, so a quick tap
    // between two frames is not lost.
    bool pressed = false;
    bool released = false;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::set<int> keys;
    std::string typed;
    Vector2 screenSize = Input::kDefaultScreenSize;
};

struct FrameInput {
    Vector2 position;
    bool held = false;
    bool wentDown = false;
    bool released = false;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::set<int> keys;
    // Not fed by anyone: Sample derives it from two successive key sets.
    std::set<int> keysDown;
    std::string typed;
    Vector2 screenSize = Input::kDefaultScreenSize;
};

FedInput& Fed() {
    static FedInput fed;
    return fed;
}

FrameInput& Frame() {
    static FrameInput frame;
    return frame;
}

void RunFrameInput() {
    // Has to come first, so that the event system runs with this frame's state in place.
    Input::Sample();
    EventSystem::Instance().Process();
}

FrameHook& Hook() {
    static FrameHook hook(FramePhase::Input, RunFrameInput);
    return hook;
}

} // namespace

void Input::EnsureHooked() {
    if (Hook().Ensure()) {
        // The world was reset: nothing of the old one is pressed or hovered any more.
        const Vector2 screen = Fed().screenSize;
        // Only the frame's side is cleared. What was fed survives, so a key still held counts as
        // newly down at the next sample.
        Frame() = FrameInput{};
        Frame().screenSize = screen;
        EventSystem::Instance().Reset();
    }
}

void Input::MovePointer(Vector2 position) {
    EnsureHooked();
    Fed().position = position;
}

void Input::PressPointer(Vector2 position) {
    EnsureHooked();
    FedInput& fed = Fed();
    fed.position = position;
    fed.held = true;
    fed.pressed = true;
}

void Input::ReleasePointer(Vector2 position) {
    EnsureHooked();
    FedInput& fed = Fed();
    fed.position = position;
    fed.held = false;
    fed.released = true;
}

void Input::AddScroll(Vector2 delta) {
    EnsureHooked();
    // Adds up, so several scroll events before one frame arrive as their sum.
    Fed().scroll += delta;
}

void Input::SetTouches(std::vector<Touch> touches) {
    EnsureHooked();
    Fed().touches = std::move(touches);
}

void Input::SetKey(int keyCode, bool pressed) {
    EnsureHooked();
    if (pressed) {
        Fed().keys.insert(keyCode);
    } else {
        Fed().keys.erase(keyCode);
    }
}

void Input::AddTypedText(std::string_view text) {
    EnsureHooked();
    Fed().typed += text;
}

void Input::SetScreenSize(Vector2 size) {
    // Written to both sides so that the new size can be read at once, without waiting for a
    // sample.
    Fed().screenSize = size;
    Frame().screenSize = size;
}

void Input::Reset() {
    Fed() = FedInput{};
    Frame() = FrameInput{};
    EventSystem::Instance().Reset();
}

Vector2 Input::pointerPosition() {
    return Frame().position;
}
bool Input::pointerHeld() {
    return Frame().held;
}
bool Input::pointerWentDown() {
    return Frame().wentDown;
}
bool Input::pointerReleased() {
    return Frame().released;
}
Vector2 Input::scrollDelta() {
    return Frame().scroll;
}
int Input::touchCount() {
    return static_cast<int>(Frame().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Frame().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetKey(int keyCode) {
    return Frame().keys.contains(keyCode);
}
bool Input::GetKeyDown(int keyCode) {
    return Frame().keysDown.contains(keyCode);
}
Vector2 Input::screenSize() {
    return Frame().screenSize;
}
const std::string& Input::typedText() {
    // The next Sample changes this string in place, so a caller that needs the text for longer
    // must copy it.
    return Frame().typed;
}

void Input::Sample() {
    FedInput& fed = Fed();
    FrameInput& frame = Frame();
    std::set<int> keysDown;
    // Must run before frame.keys is overwritten, as it compares with the previous frame: fed {1,
    // 2} against {2} gives {1}. Both inputs have to be sorted, which std::set ensures.
    std::ranges::set_difference(fed.keys, frame.keys, std::inserter(keysDown, keysDown.begin()));
    frame.position = fed.position;
    frame.held = fed.held;
    // A press held across frames shows as pressed only in the first one.
    frame.wentDown = fed.pressed;
    frame.released = fed.released;
    frame.scroll = fed.scroll;
    frame.touches = fed.touches;
    frame.keys = fed.keys;
    frame.keysDown = std::move(keysDown);
    frame.screenSize = fed.screenSize;
    // The frame's text goes back to the fed side to be refilled, so that typing allocates once.
    std::swap(frame.typed, fed.typed);
    // After the swap this holds the previous frame's text, which would be typed again if it
    // stayed.
    fed.typed.clear();
    fed.pressed = false;
    fed.released = false;
    fed.scroll = Vector2::zero();
}

} // namespace plat::ui
