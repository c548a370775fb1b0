#pragma once

#include <cstdint>
#include <span>

namespace plat {

// The picture the stand-in camera "takes": a small JPEG of a blue-green gradient.
class StandInPhoto {
public:
    [[nodiscard]] static std::span<const std::uint8_t> JpegBytes();
};

} // namespace plat
