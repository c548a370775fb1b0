#pragma once

#include <cstddef>

namespace plat {

// The keys the game reads. Escape stands for the phone's back key on the desktop.
enum class KeyCode {
    Escape,
};

inline constexpr std::size_t kKeyCodeCount = 1;

// Key state per frame. The renderer (or a test) posts key changes; each Input phase applies the changes
// posted since the last one, in order, so a press and a release posted before the same frame are both seen
// in that frame. Main thread only.
class Keyboard {
public:
    static void PostKeyDown(KeyCode key);
    static void PostKeyUp(KeyCode key);
    // A press and its release, seen in the same frame.
    static void PostKeyPress(KeyCode key);

    // Held down in this frame.
    [[nodiscard]] static bool GetKey(KeyCode key);
    // Went down in this frame.
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    // Was released in this frame.
    [[nodiscard]] static bool GetKeyUp(KeyCode key);

    // Forgets every key state and every posted change.
    static void Reset();
};

} // namespace plat
