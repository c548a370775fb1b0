#include "platform/ui/UIRaycaster.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace plat::ui {
namespace {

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
        blocked = (group->ignoreParentGroups() ? false : blocked) || !group->blocksRaycasts();
    }
    return blocked;
}

// Screen pixels per canvas unit of the root canvas, fitted to the screen and centred on it; 0 for an empty
// screen or design.
[[nodiscard]] float ScreenScale(const Node& root) {
    const Vector2 screen = Input::screenSize();
    const Ref<Canvas> canvas = root.GetComponent<Canvas>();
    const Vector2 design = canvas ? canvas->referenceResolution() : Canvas::kDesignSize;
    if (design.x <= 0.0F || design.y <= 0.0F) {
        return 0.0F;
    }
    return std::min(screen.x / design.x, screen.y / design.y);
}

} // namespace

Vector3 UIRaycaster::ScreenToCanvasWorld(const Ref<Node>& anyNodeOfCanvas, Vector2 screenPoint) {
    const Ref<Node> root = anyNodeOfCanvas->root();
    const float scale = ScreenScale(*root);
    // An empty screen or design puts every point at the canvas centre.
    const Vector2 local = scale > 0.0F ? (screenPoint - Input::screenSize() / 2.0F) / scale : Vector2::zero();
    return root->TransformPoint({local.x, local.y, 0.0F});
}

Vector2 UIRaycaster::CanvasWorldToScreen(const Ref<Node>& anyNodeOfCanvas, Vector3 worldPoint) {
    const Ref<Node> root = anyNodeOfCanvas->root();
    const Vector3 local = root->InverseTransformPoint(worldPoint);
    return Vector2{local.x, local.y} * ScreenScale(*root) + Input::screenSize() / 2.0F;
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
    if (const Ref<Canvas> canvas = node->GetComponent<Canvas>(); canvas && canvas->overrideSorting()) {
        sortingOrder = canvas->sortingOrder();
    }
    const bool blockedHere = BlockedBelow(*node, blocked);
    if (!blockedHere) {
        const Ref<Graphic> graphic = node->GetComponent<Graphic>();
        const Ref<RectTransform> rect = node->GetComponent<RectTransform>();
        if (graphic && rect && graphic->enabled() && graphic->raycastTarget() &&
            Contains(rect->rect(), node->InverseTransformPoint(worldPoint))) {
            drawOrder.push_back({{node, graphic}, sortingOrder});
        }
    }
    for (int index = 0; index < node->childCount(); ++index) {
        Collect(node->GetChild(index), worldPoint, blockedHere, sortingOrder, drawOrder);
    }
}

} // namespace plat::ui
