/*
 * Binds a pixel rectangle and border to a shared texture and converts them to texture coordinates
 * for drawing. The constructor rejects shapes that do not fit, so the coordinate methods work
 * without checks of their own.
 */
#include "platform/io/Sprite.h"

#include "platform/io/SpriteSheet.h"

#include <stdexcept>
#include <utility>

namespace plat {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect, SpriteBorder border)
    : Object(std::move(name)), texture_(std::move(texture)), rect_(rect), border_(border) {
    // Comes first because the checks below read the texture's size.
    if (!texture_) {
        throw std::invalid_argument("Sprite: no texture");
    }
    if (!rect_.FitsIn(texture_->width(), texture_->height())) {
        // The name parameter was already moved into the base, so the message reads the stored one.
        throw std::invalid_argument("Sprite '" + Object::name() +
                                    "': the rectangle does not fit in the texture");
    }
    if (!border_.FitsIn(rect_)) {
        throw std::invalid_argument("Sprite '" + Object::name() +
                                    "': the border does not fit in the rectangle");
    }
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        throw std::invalid_argument("Sprite: no texture");
    }
    const PixelRect whole{0, 0, texture->width(), texture->height()};
    // Taken before the texture pointer is moved away in the call below.
    std::string name = texture->name();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), whole);
}

std::vector<std::shared_ptr<Sprite>> Sprite::LoadPackaged(const std::filesystem::path& stem) {
    return SpriteSheet::Load(stem);
}

Sprite::UvRect Sprite::outerUv() const {
    return UvOf(rect_);
}

Sprite::UvRect Sprite::innerUv() const {
    // Pixel y grows downward, so the top border shifts the origin and both borders shrink the
    // height.
    return UvOf({rect_.x + border_.left, rect_.y + border_.top, rect_.width - border_.left - border_.right,
                 rect_.height - border_.top - border_.bottom});
}

// In a texture 64 high, a rectangle with y 0 and height 16 gets bottom 1 - 16/64 = 0.75 and top 1.
Sprite::UvRect Sprite::UvOf(PixelRect pixels) const {
    const auto width = static_cast<float>(texture_->width());
    const auto height = static_cast<float>(texture_->height());
    // Pixel rows run down from the top; texture coordinates run up from the bottom.
    return {
        static_cast<float>(pixels.x) / width, 1.0F - static_cast<float>(pixels.y + pixels.height) / height,
        static_cast<float>(pixels.x + pixels.width) / width, 1.0F - static_cast<float>(pixels.y) / height};
}

} // namespace plat
