#pragma once

#include "platform/core/Vector2.h"
#include "platform/ui/Input.h"

#include <cstdint>
#include <vector>

namespace plat {

// The fingers on the window as the engine's touches. A finger keeps one small id from touch-down to
// lift-off, the lowest one free when it touched; its phase follows the frames: Began in the frame it
// touched, Moved in a frame it moved, else Stationary, and Ended in the frame it lifted, after which it is
// gone. Positions are screen pixels.
class TouchTracker {
public:
    using Finger = std::int64_t;

    // Starts the next frame: drops the lifted fingers, the others stand still until they move.
    void BeginFrame();
    void Down(Finger finger, Vector2 position);
    void Move(Finger finger, Vector2 position);
    void Up(Finger finger, Vector2 position);

    // In the order the fingers touched.
    [[nodiscard]] const std::vector<ui::Touch>& touches() const noexcept { return touches_; }

private:
    // The touch of the finger that is still down, or nullptr.
    [[nodiscard]] ui::Touch* Find(Finger finger);
    [[nodiscard]] int LowestFreeId() const;

    std::vector<ui::Touch> touches_;
    // The SDL finger of each touch, index by index.
    std::vector<Finger> fingers_;
};

} // namespace plat
