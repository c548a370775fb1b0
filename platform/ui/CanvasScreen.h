#pragma once

#include "platform/core/Node.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace plat::ui {

// How a root canvas lies on a screen: its design size fitted uniformly and centred (letterboxed), and
// the sorting order its graphics draw and take hits by. The raycaster and the renderer share it, so
// pointer positions map back exactly onto what is drawn. Screen points: pixels, origin bottom-left, y up.
class CanvasScreen {
public:
    // Screen pixels per canvas unit of the root; 0 for an empty screen or design.
    [[nodiscard]] static float Scale(const Node& root, Vector2 screenSize);
    // The world point of the root's canvas under a screen point (every point at the centre for scale 0).
    [[nodiscard]] static Vector3 ScreenToWorld(const Node& root, Vector2 screenPoint, Vector2 screenSize);
    // The screen point a world point of the root's canvas shows at.
    [[nodiscard]] static Vector2 WorldToScreen(const Node& root, Vector3 worldPoint, Vector2 screenSize);
    // The sorting order in force at the node, given the order in force above it: a canvas that overrides
    // sorting sets its own, and a root canvas sorts by its own order.
    [[nodiscard]] static int SortingOrderAt(const Node& node, int orderAbove);
};

} // namespace plat::ui
