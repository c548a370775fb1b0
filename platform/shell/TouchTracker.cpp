/*
 * Keeps the touches and their SDL fingers in two parallel lists, pushed and erased together so
 * that one index means the same finger in both. BeginFrame has to run before a frame's events. A
 * lifted touch stays listed until then, but Find skips it, so a finger that lands again in the
 * same frame gets a new touch.
 */
#include "platform/shell/TouchTracker.h"

#include <algorithm>
#include <cstddef>

namespace plat {
namespace {

using ui::TouchPhase;

bool HasLifted(const ui::Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

} // namespace

void TouchTracker::BeginFrame() {
    // Runs backwards so that an erase shifts only entries already visited. The test comes before
    // the decrement: with two touches the body sees 1, then 0.
    for (std::size_t index = touches_.size(); index-- > 0;) {
        if (HasLifted(touches_[index])) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(index));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            touches_[index].phase = TouchPhase::Stationary;
        }
    }
}

void TouchTracker::Down(Finger finger, Vector2 position) {
    if (ui::Touch* touch = Find(finger)) {
        // A down we never saw lift: the finger starts over where it is.
        touch->position = position;
        touch->phase = TouchPhase::Began;
        return;
    }
    touches_.push_back({LowestFreeId(), position, TouchPhase::Began});
    fingers_.push_back(finger);
}

void TouchTracker::Move(Finger finger, Vector2 position) {
    ui::Touch* touch = Find(finger);
    if (touch == nullptr) {
        return;
    }
    touch->position = position;
    // A finger that touched in this frame shows as touching; the move shows in its position.
    if (touch->phase == TouchPhase::Stationary) {
        touch->phase = TouchPhase::Moved;
    }
}

void TouchTracker::Up(Finger finger, Vector2 position) {
    if (ui::Touch* touch = Find(finger)) {
        touch->position = position;
        touch->phase = TouchPhase::Ended;
    }
}

ui::Touch* TouchTracker::Find(Finger finger) {
    for (std::size_t index = 0; index < fingers_.size(); ++index) {
        if (fingers_[index] == finger && !HasLifted(touches_[index])) {
            return &touches_[index];
        }
    }
    return nullptr;
}

// Touches that lifted in this frame still hold their ids: with 0 down and 1 just Ended, the next
// finger gets 2.
int TouchTracker::LowestFreeId() const {
    int id = 0;
    while (std::ranges::any_of(touches_, [id](const ui::Touch& touch) { return touch.fingerId == id; })) {
        ++id;
    }
    return id;
}

} // namespace plat
