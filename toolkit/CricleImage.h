#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIMesh.h"

#include <tuple>

namespace bingo {

// An image drawn on the ellipse that fills its rectangle, centred on the pivot: a fan of segements slices
// whose texture coordinates map the rectangle onto the sprite's, so a square picture shows as a disc.
// Vertex 0 is the centre, vertex i + 1 the rim at 360 / segements * i degrees from the right.
// Properties: those of Image, "segements" (30).
class CricleImage final : public plat::ui::Image {
public:
    static constexpr const char* kTypeName = "CricleImage";
    static constexpr int kDefaultSegements = 30;

    int segements = kDefaultSegements;

    static constexpr auto Properties() {
        return std::tuple_cat(Image::Properties(),
                              std::tuple{plat::ui::Property("segements", &CricleImage::segements)});
    }

protected:
    // An empty mesh for a rectangle without area (logged once).
    void BuildMesh(plat::ui::UIMesh& mesh) const override;

private:
    mutable bool emptyRectReported_ = false;
};

} // namespace bingo
