#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace plat::ui {

// The primary pointer as the UI event handlers see it. Positions are screen pixels.
struct PointerEventData {
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    // The node the pointer is over (the topmost hit), if any.
    Ref<Node> pointerEnter;
    // The node that took the press, and the one being dragged.
    Ref<Node> pointerPress;
    Ref<Node> pointerDrag;
    bool dragging = false;
    // False once a drag began: the release then clicks nothing.
    bool eligibleForClick = false;
};

} // namespace plat::ui
