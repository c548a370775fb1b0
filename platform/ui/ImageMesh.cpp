/*
 * Appends sprite geometry to a mesh without clearing it, so each shape numbers its triangles from
 * the vertex count it finds. Sliced and tiled images are cut by SliceAxis, once per axis, into a
 * three by three grid whose cells become single quads or go through AddTiles. Filled shares are
 * worked out in a unit square and only then mapped to the rectangle and the texture; the radial
 * ones become a Sweep, then an outline, then a triangle fan around the sweep's centre.
 */
#include "platform/ui/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace plat::ui {
namespace {

// Edge positions of the three slices along one axis, and their texture coordinates.
struct Slices {
    // Slice i lies between entries i and i + 1, here and in uvs.
    std::array<float, 4> positions;
    std::array<float, 4> uvs;
};

// Borders wider than the span shrink in proportion so that they meet.
Slices SliceAxis(float min, float max, float startBorder, float endBorder, std::array<float, 4> uvs) {
    const float span = max - min;
    const float borders = startBorder + endBorder;
    // With a span of 30 and borders of 40 and 20 the factor is 0.5, so the borders become 20 and
    // 10 and the middle has no width. A negative span counts as 0, and the second test keeps a
    // zero border sum out of the division.
    if (borders > span && borders > 0.0F) {
        const float shrink = std::max(span, 0.0F) / borders;
        startBorder *= shrink;
        endBorder *= shrink;
    }
    return {{min, min + startBorder, max - endBorder, max}, uvs};
}

// Covers [min, max] with tiles of the given size from min, cutting the last ones (and their texture
// coordinates) at max.
void AddTiles(UIMesh& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Vector2 tile,
              Color color) {
    const Vector2 size = max - min;
    if (size.x <= 0.0F || size.y <= 0.0F) {
        return;
    }
    // A sprite whose borders leave no middle gives a tile size of 0 or less; one tile over the
    // whole span then avoids dividing by it.
    tile.x = tile.x > 0.0F ? tile.x : size.x;
    tile.y = tile.y > 0.0F ? tile.y : size.y;
    float columns = std::ceil(size.x / tile.x);
    float rows = std::ceil(size.y / tile.y);
    // The count falls with the product of both sides, so each side grows by the square root of the
    // excess. A 100 by 100 region with tiles of 1 would need 10000; grow is 100 / 64 = 1.5625,
    // which gives 64 columns and 64 rows.
    if (columns * rows > static_cast<float>(ImageMesh::kMaxTiles)) {
        const float grow = std::sqrt(columns * rows / static_cast<float>(ImageMesh::kMaxTiles));
        tile = tile * grow;
        columns = std::ceil(size.x / tile.x);
        rows = std::ceil(size.y / tile.y);
    }
    const Vector2 uvSize = uvMax - uvMin;
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        // Computed from the index instead of added up, so rounding errors do not pile up over many
        // tiles.
        const float y0 = min.y + tile.y * static_cast<float>(row);
        const float y1 = std::min(y0 + tile.y, max.y);
        for (int column = 0; column < static_cast<int>(columns); ++column) {
            const float x0 = min.x + tile.x * static_cast<float>(column);
            const float x1 = std::min(x0 + tile.x, max.x);
            // A cut tile shows only the matching part of the texture: a width of 25 with tiles of
            // 10 ends in a tile 5 wide that gets half of the horizontal range.
            const Vector2 uvEnd{uvMin.x + uvSize.x * (x1 - x0) / tile.x,
                                uvMin.y + uvSize.y * (y1 - y0) / tile.y};
            ImageMesh::AddQuad(mesh, {x0, y0}, {x1, y1}, uvMin, uvEnd, color);
        }
    }
}

// A radial fill in the unit square: swept about centre, reaching the square's edge, whose region around
// the centre is extent wide on each side (so the region's corners lie at 45 degrees plus quarter turns).
struct Sweep {
    Vector2 center;
    Vector2 extent;
    // Counted counter-clockwise from the right: 0 points right, 90 up.
    float startDegrees;
    float sweepDegrees; // negative: clockwise
};

Sweep RadialSweep(const ImageMesh::Fill& fill) {
    // The second remainder brings negative origins into 0 to 3 as well: -1 becomes 3 and 5 becomes
    // 1, so the table lookups below stay in range.
    const int origin = ((fill.origin % 4) + 4) % 4;
    const float direction = fill.clockwise ? -1.0F : 1.0F;
    switch (fill.method) {
    case Image::FillMethod::Radial90: {
        // Lower-left, upper-left, upper-right, lower-right: each corner's quarter starts at this angle.
        constexpr std::array<Vector2, 4> kCorners{{{0.0F, 0.0F}, {0.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 0.0F}}};
        constexpr std::array<float, 4> kFirst{0.0F, -90.0F, 180.0F, 90.0F};
        // The quarter runs counter-clockwise from this angle, so a clockwise fill starts at its
        // far side and comes back. For the lower-left corner at amount 0.5 that is 90 down to 45
        // clockwise, and 0 up to 45 otherwise.
        const float first = kFirst.at(origin);
        return {kCorners.at(origin),
                {1.0F, 1.0F},
                fill.clockwise ? first + 90.0F : first,
                direction * 90.0F * fill.amount};
    }
    case Image::FillMethod::Radial180: {
        // Bottom, left, top, right edge: the half turn about its middle starts at this angle.
        constexpr std::array<Vector2, 4> kMiddles{{{0.5F, 0.0F}, {0.0F, 0.5F}, {0.5F, 1.0F}, {1.0F, 0.5F}}};
        constexpr std::array<float, 4> kFirst{0.0F, -90.0F, 180.0F, 90.0F};
        const float first = kFirst.at(origin);
        // The region is centred on an edge's middle, so it needs half the square along that edge
        // but the full depth across it to reach the opposite side.
        const Vector2 extent = origin % 2 == 0 ? Vector2{0.5F, 1.0F} : Vector2{1.0F, 0.5F};
        return {kMiddles.at(origin), extent, fill.clockwise ? first + 180.0F : first,
                direction * 180.0F * fill.amount};
    }
    default: {
        // Bottom, right, top, left.
        constexpr std::array<float, 4> kStart{270.0F, 0.0F, 90.0F, 180.0F};
        // A full turn needs no shifted start for the clockwise case. From the bottom at amount
        // 0.25, clockwise runs from 270 to 180 and covers the lower-left quarter.
        return {{0.5F, 0.5F}, {0.5F, 0.5F}, kStart.at(origin), direction * 360.0F * fill.amount};
    }
    }
}

// Where the ray at the angle leaves the sweep's region.
Vector2 EdgePoint(const Sweep& sweep, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0F;
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    // Stretches the direction until its larger part is 1, which puts it on the region's border: 45
    // degrees gives (1, 1), the corner itself. The larger part is at least about 0.7, so the
    // division is sound, and the clamp below takes off rounding that would step outside the
    // square.
    const float reach = 1.0F / std::max(std::abs(dx), std::abs(dy));
    return {std::clamp(sweep.center.x + dx * reach * sweep.extent.x, 0.0F, 1.0F),
            std::clamp(sweep.center.y + dy * reach * sweep.extent.y, 0.0F, 1.0F)};
}

// The outline of the swept share in the unit square, from the start ray to the end ray, through the
// region's corners between them.
std::vector<Vector2> SweepOutline(const Sweep& sweep) {
    const float end = sweep.startDegrees + sweep.sweepDegrees;
    const float low = std::min(sweep.startDegrees, end);
    const float high = std::max(sweep.startDegrees, end);
    std::vector<Vector2> outline{EdgePoint(sweep, sweep.startDegrees)};
    std::vector<float> corners;
    // Starts at the last corner angle not above low and steps by quarter turns. A sweep from 270
    // to 180 tries 135, which the test below drops, then 225, which is kept, and stops at 315.
    // Corners exactly on either end are left out because the end points already cover them.
    for (float corner = std::floor((low - 45.0F) / 90.0F) * 90.0F + 45.0F; corner < high; corner += 90.0F) {
        if (corner > low) {
            corners.push_back(corner);
        }
    }
    // The corners were collected in rising order, but a clockwise sweep meets them in falling
    // order; unreversed, the fan would fold over itself.
    if (sweep.sweepDegrees < 0.0F) {
        std::ranges::reverse(corners);
    }
    for (const float corner : corners) {
        outline.push_back(EdgePoint(sweep, corner));
    }
    outline.push_back(EdgePoint(sweep, end));
    return outline;
}

} // namespace

void ImageMesh::AddQuad(UIMesh& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
    const auto first = static_cast<int>(mesh.vertexCount());
    mesh.AddVert({{min.x, min.y}, color, {uvMin.x, uvMin.y}});
    mesh.AddVert({{min.x, max.y}, color, {uvMin.x, uvMax.y}});
    mesh.AddVert({{max.x, max.y}, color, {uvMax.x, uvMax.y}});
    mesh.AddVert({{max.x, min.y}, color, {uvMax.x, uvMin.y}});
    // The two triangles share the diagonal from lower-left to upper-right and wind the same way.
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
}

void ImageMesh::AddSliced(UIMesh& mesh, const Rect& rect, const Sprite& sprite, Color color, bool fillCenter,
                          bool tiled) {
    const SpriteBorder border = sprite.border();
    const Sprite::UvRect outer = sprite.outerUv();
    const Sprite::UvRect inner = sprite.innerUv();
    // Only the positions shrink on a small rectangle; the texture coordinates stay, so a squeezed
    // border still shows its whole picture.
    const Slices columns =
        SliceAxis(rect.xMin(), rect.xMax(), static_cast<float>(border.left), static_cast<float>(border.right),
                  {outer.left, inner.left, inner.right, outer.right});
    const Slices rows =
        SliceAxis(rect.yMin(), rect.yMax(), static_cast<float>(border.bottom), static_cast<float>(border.top),
                  {outer.bottom, inner.bottom, inner.top, outer.top});
    const PixelRect pixels = sprite.rect();
    // Taken from the sprite's pixels, not from the rectangle, so tiles keep their size when the
    // image is resized.
    const Vector2 middleSize{static_cast<float>(pixels.width - border.left - border.right),
                             static_cast<float>(pixels.height - border.bottom - border.top)};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) {
                continue;
            }
            const Vector2 min{columns.positions.at(column), rows.positions.at(row)};
            const Vector2 max{columns.positions.at(column + 1), rows.positions.at(row + 1)};
            // Drops slices without area, such as those of a missing border or a middle squeezed
            // away by SliceAxis.
            if (max.x <= min.x || max.y <= min.y) {
                continue;
            }
            const Vector2 uvMin{columns.uvs.at(column), rows.uvs.at(row)};
            const Vector2 uvMax{columns.uvs.at(column + 1), rows.uvs.at(row + 1)};
            if (!tiled) {
                AddQuad(mesh, min, max, uvMin, uvMax, color);
                continue;
            }
            // The middle column and row repeat at the sprite's size; the border keeps its slice's size.
            const Vector2 tile{column == 1 ? middleSize.x : max.x - min.x,
                               row == 1 ? middleSize.y : max.y - min.y};
            // Edges repeat along their length only, and a corner's tile equals the corner, so it
            // comes out as one quad. A sprite 64 wide with side borders of 16 has tiles 32 wide; a
            // middle 80 wide takes three, the last cut to 16.
            AddTiles(mesh, min, max, uvMin, uvMax, tile, color);
        }
    }
}

void ImageMesh::AddFilled(UIMesh& mesh, const Rect& rect, Sprite::UvRect uv, Color color, const Fill& fill) {
    // Only the lower end of the amount is checked; callers keep it at 1 or below, as Image does by
    // clamping.
    if (fill.amount <= 0.0F || rect.width <= 0.0F || rect.height <= 0.0F) {
        return;
    }
    // A point of the unit square to the rectangle and the sprite.
    const auto vertex = [&](Vector2 unit) {
        // In a rectangle with x 100 and width 40, a unit x of 0.25 lands at 110 and a quarter of
        // the way across the texture range.
        return UIMesh::Vertex{
            {rect.x + unit.x * rect.width, rect.y + unit.y * rect.height},
            color,
            {uv.left + unit.x * (uv.right - uv.left), uv.bottom + unit.y * (uv.top - uv.bottom)}};
    };
    // Straight fills have two origins, so only odd or even counts: 2 acts as 0 and 3 as 1.
    const bool fromEnd = fill.origin % 2 != 0;
    const auto addShare = [&](Vector2 min, Vector2 max) {
        const auto first = static_cast<int>(mesh.vertexCount());
        for (const Vector2 corner : {min, Vector2{min.x, max.y}, max, Vector2{max.x, min.y}}) {
            mesh.AddVert(vertex(corner));
        }
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);
    };
    switch (fill.method) {
    case Image::FillMethod::Horizontal:
        // An amount of 0.3 from the right covers 0.7 to 1. The texture is cut at the same place,
        // so the picture is uncovered, not squeezed.
        addShare({fromEnd ? 1.0F - fill.amount : 0.0F, 0.0F}, {fromEnd ? 1.0F : fill.amount, 1.0F});
        return;
    case Image::FillMethod::Vertical:
        addShare({0.0F, fromEnd ? 1.0F - fill.amount : 0.0F}, {1.0F, fromEnd ? 1.0F : fill.amount});
        return;
    default:
        break;
    }
    const Sweep sweep = RadialSweep(fill);
    const auto center = static_cast<int>(mesh.vertexCount());
    mesh.AddVert(vertex(sweep.center));
    const std::vector<Vector2> outline = SweepOutline(sweep);
    for (const Vector2 point : outline) {
        mesh.AddVert(vertex(point));
    }
    // Outline point k sits at center + 1 + k, so each triangle joins the centre to two
    // neighbouring points. A full turn from the bottom has 6 points, the start, four corners and
    // the end, and makes 5 triangles.
    for (int index = 1; index < static_cast<int>(outline.size()); ++index) {
        mesh.AddTriangle(center, center + index, center + index + 1);
    }
}

Rect ImageMesh::FitAspect(const Rect& rect, PixelRect picture, Vector2 pivot) {
    // Guards the divisions below; without a usable shape the rectangle is kept.
    if (picture.width <= 0 || picture.height <= 0 || rect.width <= 0.0F || rect.height <= 0.0F) {
        return rect;
    }
    const float pictureRatio = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    Rect fitted = rect;
    // The picture is relatively wider, so the width is the limit. A 200 by 100 picture in a 100 by
    // 100 rectangle gets height 50, and a pivot of 0.5 moves it up by 25.
    if (pictureRatio > rect.width / rect.height) {
        fitted.height = rect.width / pictureRatio;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    } else {
        fitted.width = rect.height * pictureRatio;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    }
    return fitted;
}

} // namespace plat::ui
