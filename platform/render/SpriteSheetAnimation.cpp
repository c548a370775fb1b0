/*
 * Picks an animation frame from the game time and squeezes a sprite's texture coordinates into
 * that frame's cell. Both methods read the grid afresh from the material and keep no state, so the
 * same material and time give the same frame.
 */
#include "platform/render/SpriteSheetAnimation.h"

#include <algorithm>
#include <cmath>

namespace plat::render {
namespace {

struct Grid {
    int across = 0;
    int down = 0;
    int frames = 0;
};

// The material's grid; none (zeros) when a count is below 1.
Grid GridOf(const ui::Material& material) {
    const auto count = [&](std::string_view property) {
        const float value = material.GetFloat(property);
        // The cap comes before the cast because converting a float beyond int's range is
        // undefined; NaN and infinity count as 0.
        return std::isfinite(value) && value >= 1.0F ? static_cast<int>(std::min(value, 1.0e6F)) : 0;
    };
    Grid grid{count("_HriCount"), count("_VerCount"), count("_AllCount")};
    if (grid.across == 0 || grid.down == 0 || grid.frames == 0) {
        return {};
    }
    grid.frames = std::min(grid.frames, grid.across * grid.down);
    return grid;
}

} // namespace

int SpriteSheetAnimation::FrameAt(const ui::Material& material, double time) {
    const Grid grid = GridOf(material);
    const double step = std::floor(time * static_cast<double>(material.GetFloat("_Speed")));
    if (grid.frames == 0 || !std::isfinite(step)) {
        return 0;
    }
    // The remainder is taken in double, so a step too large for int still works. A negative step
    // wraps: -1 with 8 frames gives 7.
    const double frame = std::fmod(step, static_cast<double>(grid.frames));
    return static_cast<int>(frame < 0.0 ? frame + grid.frames : frame);
}

void SpriteSheetAnimation::MapToFrame(const ui::Material& material, double time, SDL_FPoint uvMin,
                                      SDL_FPoint uvMax, std::span<SDL_Vertex> vertices) {
    const Grid grid = GridOf(material);
    if (grid.frames == 0) {
        return;
    }
    const int frame = FrameAt(material, time);
    const float cellWidth = (uvMax.x - uvMin.x) / static_cast<float>(grid.across);
    const float cellHeight = (uvMax.y - uvMin.y) / static_cast<float>(grid.down);
    // Frames run row by row: with 4 across, frame 5 is column 1, row 1, counted from 0.
    const float cellLeft = uvMin.x + cellWidth * static_cast<float>(frame % grid.across);
    const float cellTop = uvMin.y + cellHeight * static_cast<float>(frame / grid.across);
    for (SDL_Vertex& vertex : vertices) {
        // A sprite without width or height maps to the cell's left or top edge instead of dividing
        // by zero.
        const float across = uvMax.x > uvMin.x ? (vertex.tex_coord.x - uvMin.x) / (uvMax.x - uvMin.x) : 0.0F;
        const float down = uvMax.y > uvMin.y ? (vertex.tex_coord.y - uvMin.y) / (uvMax.y - uvMin.y) : 0.0F;
        vertex.tex_coord = {cellLeft + across * cellWidth, cellTop + down * cellHeight};
    }
}

} // namespace plat::render
