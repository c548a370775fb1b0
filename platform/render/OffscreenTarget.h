#pragma once

#include "platform/render/RenderTarget.h"
#include "platform/render/SdlHandles.h"

namespace plat::render {

// A software renderer drawing into an RGBA surface in memory: tests, screenshots, benchmarks. Needs no
// video subsystem. Throws std::runtime_error when SDL cannot make the surface or the renderer, and
// std::invalid_argument for a size that is not positive.
class OffscreenTarget final : public RenderTarget {
public:
    OffscreenTarget(int width, int height);

    // A new surface of that size; what was drawn is gone (a renderer's uploaded textures stay valid only
    // for the renderer they were made on: a Renderer drawing here must be made anew after a resize).
    void Resize(int width, int height);

    [[nodiscard]] SDL_Renderer* sdlRenderer() const override { return renderer_.get(); }
    [[nodiscard]] int width() const override { return width_; }
    [[nodiscard]] int height() const override { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    SurfaceHandle surface_;
    RendererHandle renderer_;
};

} // namespace plat::render
