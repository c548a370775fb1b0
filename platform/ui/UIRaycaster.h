#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace plat::ui {

struct RaycastResult {
    Ref<Node> node;
    Ref<Graphic> graphic;
};

// Finds the UI under a screen point. Each root canvas is fitted to the screen, centred and scaled
// uniformly so that its design size fits. Higher canvas sorting orders draw on top; within one order later
// roots, and later siblings and children, do.
// A hit is an enabled graphic that is a raycast target, on a node active in the hierarchy, not under a
// canvas group that blocks no raycasts, whose rectangle holds the point.
class UIRaycaster {
public:
    // Topmost first.
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost hit's node; empty when nothing is hit.
    [[nodiscard]] static Ref<Node> RaycastTop(Vector2 screenPoint);
    // The world point a screen point falls on in the canvas of that node's tree.
    [[nodiscard]] static Vector3 ScreenToCanvasWorld(const Ref<Node>& anyNodeOfCanvas, Vector2 screenPoint);
    // The screen point a world point of that node's canvas shows at (the inverse of ScreenToCanvasWorld).
    [[nodiscard]] static Vector2 CanvasWorldToScreen(const Ref<Node>& anyNodeOfCanvas, Vector3 worldPoint);

private:
    struct Hit {
        RaycastResult result;
        int sortingOrder;
    };
    static void Collect(const Ref<Node>& node, Vector3 worldPoint, bool blocked, int sortingOrder,
                        std::vector<Hit>& drawOrder);
};

} // namespace plat::ui
