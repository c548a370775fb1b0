/*
 * Queues key changes and turns them into per-frame key state in a callback on the Input phase.
 * Posting only adds to the queue, so the getters show the last applied state until that callback
 * runs. One shared instance holds queue, state and hook, and both posting and reading first make
 * sure that the hook is in place.
 */
#include "platform/device/Keyboard.h"

#include "platform/core/FrameHook.h"
#include "platform/core/PhaseHooks.h"

#include <array>
#include <vector>

namespace plat {
namespace {

struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct KeyChange {
    KeyCode key;
    bool pressed;
};

class KeyboardState {
public:
    static KeyboardState& Instance() {
        static KeyboardState state;
        return state;
    }

    void Post(KeyCode key, bool pressed) {
        // Must come before the push: hooking may clear the queue, which would drop the change just
        // posted.
        Hook();
        posted_.push_back({key, pressed});
    }

    [[nodiscard]] const KeyState& Read(KeyCode key) {
        Hook();
        return keys_.at(static_cast<std::size_t>(key));
    }

    void Clear() {
        keys_ = {};
        posted_.clear();
    }

private:
    KeyboardState() : hook_(FramePhase::Input, [this] { ApplyPosted(); }) {}

    void Hook() {
        if (hook_.Ensure()) {
            Clear();
        }
    }

    void ApplyPosted() {
        // The down and up marks last one frame, while held carries over until a release.
        for (KeyState& state : keys_) {
            state.down = false;
            state.up = false;
        }
        for (const KeyChange& change : posted_) {
            KeyState& state = keys_.at(static_cast<std::size_t>(change.key));
            if (change.pressed) {
                // Only a press of a key not yet held counts as going down, and a mark already set
                // in this frame is kept. Two presses of an idle key leave down true; a repeated
                // press of a key held since an earlier frame leaves it false.
                state.down = !state.held || state.down;
                state.held = true;
            } else {
                state.up = true;
                state.held = false;
            }
        }
        posted_.clear();
    }

    std::array<KeyState, kKeyCodeCount> keys_{};
    std::vector<KeyChange> posted_;
    FrameHook hook_;
};

} // namespace

void Keyboard::PostKeyDown(KeyCode key) {
    KeyboardState::Instance().Post(key, true);
}

void Keyboard::PostKeyUp(KeyCode key) {
    KeyboardState::Instance().Post(key, false);
}

void Keyboard::PostKeyPress(KeyCode key) {
    PostKeyDown(key);
    PostKeyUp(key);
}

bool Keyboard::GetKey(KeyCode key) {
    return KeyboardState::Instance().Read(key).held;
}

bool Keyboard::GetKeyDown(KeyCode key) {
    return KeyboardState::Instance().Read(key).down;
}

bool Keyboard::GetKeyUp(KeyCode key) {
    return KeyboardState::Instance().Read(key).up;
}

void Keyboard::Reset() {
    KeyboardState::Instance().Clear();
}

} // namespace plat
