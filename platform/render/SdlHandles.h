#pragma once

#include <memory>

#include <SDL.h>

namespace plat::render {

// Owning handles of SDL objects: each releases its object with SDL's own destroy call.
struct SdlDeleter {
    void operator()(SDL_Renderer* renderer) const noexcept { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
    void operator()(SDL_Texture* texture) const noexcept { SDL_DestroyTexture(texture); }
    void operator()(SDL_RWops* stream) const noexcept { SDL_RWclose(stream); }
};

using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;

} // namespace plat::render
