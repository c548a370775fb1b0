#pragma once

#include "platform/io/Texture.h"

#include <memory>

#include <SDL.h>

namespace plat::render {

// Where frames are drawn: an SDL renderer and its output size in pixels.
class RenderTarget {
public:
    virtual ~RenderTarget();

    [[nodiscard]] virtual SDL_Renderer* sdlRenderer() const = 0;
    // Output pixels.
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;

    // The last drawn frame (RGBA, top row first), read back from the renderer; none when the renderer
    // cannot read its pixels.
    [[nodiscard]] std::shared_ptr<Texture> ReadPixels() const;

protected:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = default;
    RenderTarget& operator=(const RenderTarget&) = default;
};

} // namespace plat::render
