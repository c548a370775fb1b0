#pragma once

#include "platform/core/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat::ui {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The player's input as the game reads it during a frame. The window (or a test) feeds it at any time
// between frames; the start of each frame (FramePhase::Input) takes what was fed into the frame's state.
// Screen coordinates are pixels, origin at the bottom left, y up. A press and a release fed before the
// same frame both show in that frame. Main thread only.
class Input {
public:
    static constexpr Vector2 kDefaultScreenSize{1134.0F, 750.0F};
    // Typed text carries the editing keys as these characters.
    static constexpr char kBackspace = '\b';
    static constexpr char kEnter = '\n';

    // Feeding.
    static void MovePointer(Vector2 position);
    static void PressPointer(Vector2 position);
    static void ReleasePointer(Vector2 position);
    static void AddScroll(Vector2 delta);
    static void SetTouches(std::vector<Touch> touches);
    static void SetKey(int keyCode, bool pressed);
    // Text the player typed (UTF-8), kBackspace and kEnter included, in order.
    static void AddTypedText(std::string_view text);
    static void SetScreenSize(Vector2 size);
    // Forgets everything fed and sampled (tests).
    static void Reset();

    // The frame's state.
    [[nodiscard]] static Vector2 pointerPosition();
    [[nodiscard]] static bool pointerHeld();
    [[nodiscard]] static bool pointerWentDown();
    [[nodiscard]] static bool pointerReleased();
    [[nodiscard]] static Vector2 scrollDelta();
    [[nodiscard]] static int touchCount();
    // Empty-handed (a default touch) for an index out of range.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static bool GetKey(int keyCode);
    [[nodiscard]] static bool GetKeyDown(int keyCode);
    [[nodiscard]] static Vector2 screenSize();
    // What was typed since the previous frame.
    [[nodiscard]] static const std::string& typedText();

    // Takes the fed input into the frame's state; the frame hook calls it.
    static void Sample();
    // Makes sure the per-frame sampling (and the UI event dispatch after it) is hooked into the frame loop.
    static void EnsureHooked();
};

} // namespace plat::ui
