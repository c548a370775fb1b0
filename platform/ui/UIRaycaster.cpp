/*
 * Finds the graphics under a screen point by walking the active root canvases in draw order.
 * RaycastAll converts the point for each canvas, and Collect gathers hits depth first, handing the
 * blocking state and sorting order down the tree. The hits are then sorted and reversed, and
 * RaycastTop takes the first.
 */
#include "platform/ui/UIRaycaster.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScreen.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace plat::ui {
namespace {

// Edges count as inside, so a point on a border shared by two rectangles hits both.
[[nodiscard]] bool Contains(const Rect& rect, Vector3 point) {
    return point.x >= rect.xMin() && point.x <= rect.xMax() && point.y >= rect.yMin() &&
           point.y <= rect.yMax();
}

// Whether raycasts are blocked below this node, given whether they were above it.
[[nodiscard]] bool BlockedBelow(const Node& node, bool blockedAbove) {
    bool blocked = blockedAbove;
    for (const auto& group : node.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) {
            continue;
        }
        // A group that ignores its parents starts again from unblocked, then its own setting
        // decides: blocked above, but with ignoreParentGroups and blocksRaycasts both true, gives
        // false.
        blocked = (group->ignoreParentGroups() ? false : blocked) || !group->blocksRaycasts();
    }
    return blocked;
}

} // namespace

Vector3 UIRaycaster::ScreenToCanvasWorld(const Ref<Node>& anyNodeOfCanvas, Vector2 screenPoint) {
    return CanvasScreen::ScreenToWorld(*anyNodeOfCanvas->root(), screenPoint, Input::screenSize());
}

Vector2 UIRaycaster::CanvasWorldToScreen(const Ref<Node>& anyNodeOfCanvas, Vector3 worldPoint) {
    return CanvasScreen::WorldToScreen(*anyNodeOfCanvas->root(), worldPoint, Input::screenSize());
}

std::vector<RaycastResult> UIRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<Hit> drawOrder;
    for (const Ref<Node>& root : World::Instance().rootNodes()) {
        if (!root || !root->activeInHierarchy()) {
            continue;
        }
        if (const Ref<Canvas> canvas = root->GetComponent<Canvas>()) {
            Collect(root, ScreenToCanvasWorld(root, screenPoint), false, canvas->sortingOrder(), drawOrder);
        }
    }
    // Stable, so equal orders keep their walk order: A, B, C with orders 1, 0, 1 sort to B, A, C
    // and are returned as C, A, B.
    std::ranges::stable_sort(drawOrder, {}, &Hit::sortingOrder);
    std::vector<RaycastResult> topmostFirst;
    topmostFirst.reserve(drawOrder.size());
    for (auto hit = drawOrder.rbegin(); hit != drawOrder.rend(); ++hit) {
        topmostFirst.push_back(std::move(hit->result));
    }
    return topmostFirst;
}

Ref<Node> UIRaycaster::RaycastTop(Vector2 screenPoint) {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? Ref<Node>{} : hits.front().node;
}

void UIRaycaster::Collect(const Ref<Node>& node, Vector3 worldPoint, bool blocked, int sortingOrder,
                          std::vector<Hit>& drawOrder) {
    if (!node->activeSelf()) {
        return;
    }
    sortingOrder = CanvasScreen::SortingOrderAt(*node, sortingOrder);
    const bool blockedHere = BlockedBelow(*node, blocked);
    if (!blockedHere) {
        const Ref<Graphic> graphic = node->GetComponent<Graphic>();
        const Ref<RectTransform> rect = node->GetComponent<RectTransform>();
        if (graphic && rect && graphic->enabled() && graphic->raycastTarget() &&
            Contains(rect->rect(), node->InverseTransformPoint(worldPoint))) {
            drawOrder.push_back({{node, graphic}, sortingOrder});
        }
    }
    // Children are visited even when this node is blocked, because a group further down may ignore
    // its parents.
    for (int index = 0; index < node->childCount(); ++index) {
        Collect(node->GetChild(index), worldPoint, blockedHere, sortingOrder, drawOrder);
    }
}

} // namespace plat::ui
