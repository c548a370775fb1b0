/*
 * Keeps a software renderer and the memory surface it draws into as a pair, which Resize, also
 * used by the constructor, replaces together.
 */
#include "platform/render/OffscreenTarget.h"

#include <stdexcept>
#include <string>

namespace plat::render {

OffscreenTarget::OffscreenTarget(int width, int height) {
    Resize(width, height);
}

void OffscreenTarget::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("OffscreenTarget: the size must be positive");
    }
    // The new pair is built in locals, so that a failure throws with the old pair and size still
    // in place.
    SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) {
        throw std::runtime_error(std::string("OffscreenTarget: no surface: ") + SDL_GetError());
    }
    RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) {
        throw std::runtime_error(std::string("OffscreenTarget: no renderer: ") + SDL_GetError());
    }
    // The renderer draws into the surface: release it first.
    renderer_.reset();
    surface_ = std::move(surface);
    renderer_ = std::move(renderer);
    width_ = width;
    height_ = height;
}

} // namespace plat::render
