/*
 * Copies the renderer's pixels into a new texture, with a null result for an empty target or a
 * failed read.
 */
#include "platform/render/RenderTarget.h"

#include <cstdint>
#include <vector>

namespace plat::render {

RenderTarget::~RenderTarget() = default;

std::shared_ptr<Texture> RenderTarget::ReadPixels() const {
    const int frameWidth = width();
    const int frameHeight = height();
    if (frameWidth <= 0 || frameHeight <= 0) {
        return nullptr;
    }
    // Rows are packed without padding, so the buffer holds exactly pitch times height bytes.
    const int pitch = frameWidth * Texture::kBytesPerPixel;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(frameHeight));
    if (SDL_RenderReadPixels(sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch) != 0) {
        return nullptr;
    }
    return std::make_shared<Texture>("Frame", frameWidth, frameHeight, std::move(pixels));
}

} // namespace plat::render
