#pragma once

#include "platform/core/Object.h"
#include "platform/io/PixelRect.h"
#include "platform/io/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// The edges kept unscaled when a sprite is drawn sliced, in pixels from each side of its rectangle.
struct SpriteBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    [[nodiscard]] constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    // No side negative, and the sides fit across and up the rectangle.
    [[nodiscard]] constexpr bool FitsIn(PixelRect rect) const {
        return left >= 0 && bottom >= 0 && right >= 0 && top >= 0 && left + right <= rect.width &&
               bottom + top <= rect.height;
    }
    friend constexpr bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A named rectangle of a texture: a whole picture, or one entry of a sprite sheet.
class Sprite final : public Object {
public:
    // Texture coordinates of the sprite's corners, 0 to 1 across the texture, v running upward.
    struct UvRect {
        float left = 0.0F;
        float bottom = 0.0F;
        float right = 0.0F;
        float top = 0.0F;
    };

    // Throws std::invalid_argument for no texture, a rectangle that does not fit in it, or a border with a
    // negative side or wider or taller than the rectangle.
    Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect, SpriteBorder border = {});

    // The whole texture, named like it.
    [[nodiscard]] static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    // The sprites of the packaged picture at the path without extension: the entries of its sheet when a
    // sheet file sits beside it, else the whole picture. Empty when the picture is missing or does not
    // decode, or the sheet is malformed (logged as an error).
    [[nodiscard]] static std::vector<std::shared_ptr<Sprite>> LoadPackaged(const std::filesystem::path& stem);

    [[nodiscard]] const std::shared_ptr<Texture>& texture() const noexcept { return texture_; }
    [[nodiscard]] PixelRect rect() const noexcept { return rect_; }
    [[nodiscard]] SpriteBorder border() const noexcept { return border_; }
    [[nodiscard]] UvRect outerUv() const;
    // The texture coordinates of the rectangle inside the border (the outer ones without a border).
    [[nodiscard]] UvRect innerUv() const;

private:
    [[nodiscard]] UvRect UvOf(PixelRect pixels) const;

    std::shared_ptr<Texture> texture_;
    PixelRect rect_;
    SpriteBorder border_;
};

} // namespace plat
