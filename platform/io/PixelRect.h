#pragma once

namespace plat {

// A rectangle of whole pixels in an image, measured from the image's top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // True when the rectangle is not empty and lies wholly inside an image of that size.
    [[nodiscard]] constexpr bool FitsIn(int imageWidth, int imageHeight) const {
        return x >= 0 && y >= 0 && width > 0 && height > 0 && x <= imageWidth - width &&
               y <= imageHeight - height;
    }

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace plat
