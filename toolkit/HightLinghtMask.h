#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/Property.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMesh.h"

#include <tuple>

namespace bingo {

// An overlay with a rectangular hole over the target rectangle (mask): four bands cover the overlay's
// rectangle around the target's. The target's local position is used as it stands, so the overlay is
// meant to sit at its parent's origin with the target in the same space (a sibling, say). It follows the
// placement, size and active flag of itself and the target every frame; without an active target it is a
// plain image. Properties: those of Image, "mask" (path), "uvCenter" ([0.5, 0.5]).
class HightLinghtMask final : public plat::ui::Image {
public:
    static constexpr const char* kTypeName = "HightLinghtMask";
    // Placements closer than this (squared distance) count as unchanged.
    static constexpr float kSameSquaredDistance = 1e-10F;

    plat::Ref<plat::ui::RectTransform> mask;
    plat::Vector3 center;
    plat::Vector2 size;
    bool maskIsAcitive = true;
    plat::Vector3 thisCenter;
    plat::Vector2 thisSize;
    plat::Vector2 uvCenter{0.5F, 0.5F};

    // Requests a new mesh when the overlay or the target moved, changed size or (the target) was
    // switched on or off since last seen.
    void DoUpdate();

    // The rectangle a standard image would draw its sprite in: the rectangle itself (sprites here have no
    // empty borders), with shouldPreserveAspect and a sprite of some size narrowed to the sprite's aspect
    // ratio, the spare length split by the pivot.
    [[nodiscard]] plat::ui::Rect GetDrawingDimensions(bool shouldPreserveAspect) const;

    static constexpr auto Properties() {
        return std::tuple_cat(Image::Properties(),
                              std::tuple{plat::ui::Property("mask", &HightLinghtMask::mask),
                                         plat::ui::Property("uvCenter", &HightLinghtMask::uvCenter)});
    }

protected:
    void Update() override { DoUpdate(); }
    // Eight vertices (outer, then inner: left-bottom, left-top, right-top, right-bottom) and the left,
    // top, right and bottom bands, two triangles each.
    void BuildMesh(plat::ui::UIMesh& mesh) const override;
};

} // namespace bingo
