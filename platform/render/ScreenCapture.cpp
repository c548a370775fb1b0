/*
 * Forwards capture and encoding to the render target and the texture, and writes PNG files through
 * FileSystem.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/io/FileSystem.h"

namespace plat::render {

std::shared_ptr<Texture> ScreenCapture::Capture(const RenderTarget& target) {
    return target.ReadPixels();
}

std::optional<std::vector<std::uint8_t>> ScreenCapture::EncodePng(const Texture& picture) {
    return picture.EncodePng();
}

std::optional<std::vector<std::uint8_t>> ScreenCapture::EncodeJpeg(const Texture& picture, int quality) {
    return picture.EncodeJpeg(quality);
}

bool ScreenCapture::WritePng(const Texture& picture, const std::filesystem::path& file) {
    const auto encoded = picture.EncodePng();
    // The check comes first, so a failed encoding leaves the file untouched and an empty optional
    // is not dereferenced.
    return encoded && FileSystem::WriteAtomically(file, *encoded).IsOk();
}

} // namespace plat::render
