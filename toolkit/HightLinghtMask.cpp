/*
 * Draws an image as a frame around a rectangular hole that follows another rectangle. DoUpdate
 * compares the current positions, sizes and active state with cached copies and marks the vertices
 * dirty only when something changed. BuildMesh then works from those cached values, so they have
 * to be refreshed before the mesh is rebuilt.
 */
#include "toolkit/HightLinghtMask.h"

#include "platform/core/Node.h"
#include "platform/io/Sprite.h"

#include <initializer_list>
#include <utility>

namespace bingo {
namespace {

float SquaredDistance(plat::Vector3 a, plat::Vector3 b) {
    const plat::Vector3 difference = a - b;
    return difference.x * difference.x + difference.y * difference.y + difference.z * difference.z;
}

float SquaredDistance(plat::Vector2 a, plat::Vector2 b) {
    const plat::Vector2 difference = a - b;
    return difference.x * difference.x + difference.y * difference.y;
}

template <class Vector>
bool Same(Vector a, Vector b) {
    // The cached value is replaced only when this fails, so a slow drift adds up until it is
    // noticed.
    return SquaredDistance(a, b) < HightLinghtMask::kSameSquaredDistance;
}

} // namespace

void HightLinghtMask::DoUpdate() {
    const plat::Vector3 ownPosition = node()->localPosition();
    const plat::Vector2 ownSize = GetPixelAdjustedRect().size();
    if (!Same(ownPosition, thisCenter) || !Same(ownSize, thisSize)) {
        thisCenter = ownPosition;
        thisSize = ownSize;
        SetVerticesDirty();
    }
    // The image's own changes are handled above, so they count even without a mask.
    if (!mask) {
        return;
    }
    const plat::Vector3 targetPosition = mask->node()->localPosition();
    const plat::Vector2 targetSize = mask->rect().size();
    // Switching the mask on or off changes the mesh even when nothing moved.
    const bool targetActive = mask->node()->activeSelf();
    if (Same(targetPosition, center) && Same(targetSize, size) && targetActive == maskIsAcitive) {
        return;
    }
    center = targetPosition;
    size = targetSize;
    maskIsAcitive = targetActive;
    SetVerticesDirty();
}

void HightLinghtMask::BuildMesh(plat::ui::UIMesh& mesh) const {
    // Without an active mask there is no hole, and the ordinary image is drawn.
    if (!mask || !mask->node()->activeSelf()) {
        Image::BuildMesh(mesh);
        return;
    }
    const plat::Vector2 outerMin = plat::Vector2{thisCenter.x, thisCenter.y} - thisSize / 2.0F;
    const plat::Vector2 outerMax = plat::Vector2{thisCenter.x, thisCenter.y} + thisSize / 2.0F;
    const plat::Vector2 innerMin = plat::Vector2{center.x, center.y} - size / 2.0F;
    const plat::Vector2 innerMax = plat::Vector2{center.x, center.y} + size / 2.0F;
    // Vertices 0 to 3 are the outer corners and 4 to 7 the inner ones, both from bottom left
    // through top left and top right to bottom right; the triangle indices below rely on this
    // order. One shared texture coordinate gives the whole frame a single sampled point.
    for (const auto& [low, high] : {std::pair{outerMin, outerMax}, std::pair{innerMin, innerMax}}) {
        mesh.AddVert({{low.x, low.y, 0.0F}, color(), uvCenter});
        mesh.AddVert({{low.x, high.y, 0.0F}, color(), uvCenter});
        mesh.AddVert({{high.x, high.y, 0.0F}, color(), uvCenter});
        mesh.AddVert({{high.x, low.y, 0.0F}, color(), uvCenter});
    }
    // Left, top, right and bottom bands.
    mesh.AddTriangle(0, 1, 4);
    // Each band is two triangles between an outer edge and the matching inner edge. No triangle
    // covers 4, 5, 6, 7, which leaves the hole open.
    mesh.AddTriangle(4, 1, 5);
    mesh.AddTriangle(1, 2, 5);
    mesh.AddTriangle(5, 2, 6);
    mesh.AddTriangle(2, 3, 6);
    mesh.AddTriangle(6, 3, 7);
    mesh.AddTriangle(3, 0, 7);
    mesh.AddTriangle(7, 0, 4);
}

// Shrinks the rectangle to the sprite's proportions and shares out the spare length by the pivot.
// A square sprite in 200 by 100 gets width 100, and with pivot x 0.5 its left edge moves by 50.
plat::ui::Rect HightLinghtMask::GetDrawingDimensions(bool shouldPreserveAspect) const {
    plat::ui::Rect rect = GetPixelAdjustedRect();
    if (!shouldPreserveAspect || !sprite()) {
        return rect;
    }
    const plat::PixelRect pixels = sprite()->rect();
    // Empty sizes would divide by zero or give a meaningless ratio.
    if (pixels.width <= 0 || pixels.height <= 0 || rect.width <= 0.0F || rect.height <= 0.0F) {
        return rect;
    }
    const plat::Vector2 pivot = node()->GetComponent<plat::ui::RectTransform>()->pivot();
    const float spriteRatio = static_cast<float>(pixels.width) / static_cast<float>(pixels.height);
    // The sprite is relatively wider than the rectangle, so the width stays and the height
    // shrinks: a 4 to 1 sprite in 200 by 100 gets height 50.
    if (spriteRatio > rect.width / rect.height) {
        const float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        const float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

} // namespace bingo
