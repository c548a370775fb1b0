#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/io/PixelRect.h"
#include "platform/io/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIMesh.h"

namespace plat::ui {

// The geometry of the image types (see Image): quads, nine slices and tiles, and filled shares, appended
// to a mesh in the rectangle's space.
class ImageMesh {
public:
    struct Fill {
        Image::FillMethod method = Image::FillMethod::Radial360;
        float amount = 1.0F;
        int origin = 0;
        bool clockwise = true;
    };

    // Most tiles one tiled region is drawn with; past it the tiles grow so that the count fits.
    static constexpr int kMaxTiles = 4096;

    // One quad; vertices lower-left, upper-left, upper-right, lower-right.
    static void AddQuad(UIMesh& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
    // The sprite's nine slices over the rectangle (the middle skipped without fillCenter), the middle and
    // edges repeated at the sprite's size when tiled.
    static void AddSliced(UIMesh& mesh, const Rect& rect, const Sprite& sprite, Color color, bool fillCenter,
                          bool tiled);
    // The filled share of the rectangle; nothing at amount 0.
    static void AddFilled(UIMesh& mesh, const Rect& rect, Sprite::UvRect uv, Color color, const Fill& fill);
    // The largest rectangle of the picture's shape inside rect, the spare room shared out by the pivot.
    [[nodiscard]] static Rect FitAspect(const Rect& rect, PixelRect picture, Vector2 pivot);
};

} // namespace plat::ui
