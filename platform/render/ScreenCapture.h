#pragma once

#include "platform/io/Texture.h"
#include "platform/render/RenderTarget.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace plat::render {

// Screen capture: the last drawn frame as a Texture, and its PNG and JPEG file forms.
class ScreenCapture {
public:
    static constexpr int kDefaultJpegQuality = 90;

    // The target's last drawn frame; none when it cannot be read back.
    [[nodiscard]] static std::shared_ptr<Texture> Capture(const RenderTarget& target);
    // None when the encoder fails.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> EncodePng(const Texture& picture);
    // Quality 1 to 100 (clamped); alpha is dropped. None when the encoder fails.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>>
    EncodeJpeg(const Texture& picture, int quality = kDefaultJpegQuality);
    // Writes the PNG form to the file (atomically); false when encoding or writing fails.
    static bool WritePng(const Texture& picture, const std::filesystem::path& file);
};

} // namespace plat::render
