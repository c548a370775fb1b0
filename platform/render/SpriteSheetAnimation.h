#pragma once

#include "platform/ui/Material.h"

#include <span>
#include <string_view>

#include <SDL.h>

namespace plat::render {

// The sprite-sheet animation material: the image's sprite holds a grid of frames, "_HriCount" across and
// "_VerCount" down, the first at the top left, and the frame shown is floor(time * "_Speed") modulo
// "_AllCount" (at most the grid's cells). Drawing remaps the mesh's texture coordinates into that frame.
class SpriteSheetAnimation {
public:
    static constexpr std::string_view kMaterialName = "SpriteSheetAnimation";

    // The frame shown at the game time; 0 for a material without a usable grid.
    [[nodiscard]] static int FrameAt(const ui::Material& material, double time);
    // Moves texture coordinates that span the sprite's rectangle (uvMin to uvMax, SDL's v running down)
    // into the frame's cell of it.
    static void MapToFrame(const ui::Material& material, double time, SDL_FPoint uvMin, SDL_FPoint uvMax,
                           std::span<SDL_Vertex> vertices);
};

} // namespace plat::render
