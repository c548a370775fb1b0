#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

// An image in memory: RGBA with 8 bits per channel, rows from the top. Decoding is capped in encoded
// size and in pixel size, so that a hostile or broken picture cannot exhaust memory.
class Texture final : public Object {
public:
    static constexpr int kBytesPerPixel = 4;
    static constexpr std::size_t kMaxEncodedBytes = std::size_t{16} * 1024 * 1024;
    static constexpr int kMaxDimension = 4096;

    // Throws std::invalid_argument when the pixels do not match the size or the size is not positive.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels);

    // A PNG or JPEG image; none for anything else, for more than kMaxEncodedBytes, for a side longer
    // than kMaxDimension and for a picture that does not decode. Safe from any thread.
    [[nodiscard]] static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> encoded,
                                                         std::string name);
    // The PNG file form; none when the encoder fails.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> EncodePng() const;
    // The JPEG file form at a quality of 1 to 100 (clamped), alpha dropped; none when the encoder fails.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> EncodeJpeg(int quality) const;

    // The packaged picture at the path without extension (".png", then ".jpg"); empty when there is none
    // or it does not decode. Its name is the file's.
    [[nodiscard]] static std::vector<std::shared_ptr<Texture>>
    LoadPackaged(const std::filesystem::path& stem);

    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    [[nodiscard]] std::span<const std::uint8_t> pixels() const noexcept { return pixels_; }
    // Throws std::out_of_range outside the image.
    [[nodiscard]] Color GetPixel(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace plat
