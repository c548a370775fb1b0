/*
 * Fits a canvas into the screen with one scale and a shared centre; for points on the canvas plane
 * the two conversions undo each other while the scale is above 0.
 */
#include "platform/ui/CanvasScreen.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace plat::ui {

float CanvasScreen::Scale(const Node& root, Vector2 screenSize) {
    const Ref<Canvas> canvas = root.GetComponent<Canvas>();
    const Vector2 design = canvas ? canvas->referenceResolution() : Canvas::kDesignSize;
    if (design.x <= 0.0F || design.y <= 0.0F) {
        return 0.0F;
    }
    // The smaller ratio wins, so the whole design stays visible: 1134 x 750 on a 2268 x 750 screen
    // gives min(2, 1) = 1 and 567 free pixels on each side.
    return std::min(screenSize.x / design.x, screenSize.y / design.y);
}

Vector3 CanvasScreen::ScreenToWorld(const Node& root, Vector2 screenPoint, Vector2 screenSize) {
    const float scale = Scale(root, screenSize);
    const Vector2 local = scale > 0.0F ? (screenPoint - screenSize / 2.0F) / scale : Vector2::zero();
    return root.TransformPoint({local.x, local.y, 0.0F});
}

Vector2 CanvasScreen::WorldToScreen(const Node& root, Vector3 worldPoint, Vector2 screenSize) {
    const Vector3 local = root.InverseTransformPoint(worldPoint);
    return Vector2{local.x, local.y} * Scale(root, screenSize) + screenSize / 2.0F;
}

int CanvasScreen::SortingOrderAt(const Node& node, int orderAbove) {
    const Ref<Canvas> canvas = node.GetComponent<Canvas>();
    // A nested canvas without overrideSorting falls through and keeps the order from above.
    if (canvas && (canvas->overrideSorting() || !node.parent())) {
        return canvas->sortingOrder();
    }
    return orderAbove;
}

} // namespace plat::ui
