#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace plat {

// Reads the pixel size of a PNG or JPEG image from its header, before anything is decoded, so that an
// oversized picture can be refused without allocating its pixels.
class ImageHeader {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // None for anything but a well-formed PNG or baseline/progressive JPEG header.
    [[nodiscard]] static std::optional<Size> ReadSize(std::span<const std::uint8_t> encoded);

private:
    [[nodiscard]] static std::optional<Size> ReadPngSize(std::span<const std::uint8_t> encoded);
    [[nodiscard]] static std::optional<Size> ReadJpegSize(std::span<const std::uint8_t> encoded);
};

} // namespace plat
