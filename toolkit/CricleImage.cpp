/*
 * Builds a triangle fan for an image: the centre vertex first, then the rim vertices, then the
 * triangles that refer to them by index, so the order of the AddVert calls matters. Position and
 * texture coordinates come from the same rim offset, which keeps the picture aligned with the
 * rectangle.
 */
#include "toolkit/CricleImage.h"

#include "framework/Util.h"
#include "platform/io/Sprite.h"
#include "platform/ui/Rect.h"

#include <cmath>
#include <numbers>

namespace bingo {

void CricleImage::BuildMesh(plat::ui::UIMesh& mesh) const {
    const plat::ui::Rect rect = GetPixelAdjustedRect();
    if (rect.width == 0.0F || rect.height == 0.0F) {
        // The texture coordinates per unit would divide by zero.
        if (!emptyRectReported_) {
            emptyRectReported_ = true;
            Util::LogError("CricleImage \"" + name() + "\" has no area: nothing is drawn");
        }
        return;
    }
    const plat::Sprite::UvRect uv = sprite() ? sprite()->outerUv() : plat::Sprite::UvRect{};
    const plat::Vector2 uvCentre{(uv.left + uv.right) / 2.0F, (uv.bottom + uv.top) / 2.0F};
    // Texture units per rectangle unit: a width of 200 over coordinates 0 to 1 gives 0.005, so the
    // rim at x = 100 samples 0.5 + 0.5 = 1.
    const plat::Vector2 uvPerUnit{(uv.right - uv.left) / rect.width, (uv.top - uv.bottom) / rect.height};
    const float slice = 2.0F * std::numbers::pi_v<float> / static_cast<float>(segements);

    mesh.AddVert({plat::Vector3::zero(), color(), uvCentre});
    for (int index = 0; index < segements; ++index) {
        const float angle = slice * static_cast<float>(index);
        const plat::Vector3 rim{rect.width / 2.0F * std::cos(angle), rect.height / 2.0F * std::sin(angle),
                                0.0F};
        mesh.AddVert({rim, color(), {uvCentre.x + uvPerUnit.x * rim.x, uvCentre.y + uvPerUnit.y * rim.y}});
    }
    // Slice i joins rim vertices i + 1 and i + 2; the last one closes the fan on vertex 1.
    for (int index = 0; index < segements; ++index) {
        // With 30 segements, index 28 joins vertices 29 and 30, and index 29 joins 30 and 1.
        const bool lastSlice = index == segements - 1;
        mesh.AddTriangle(index + 1, 0, lastSlice ? 1 : index + 2);
    }
}

} // namespace bingo
