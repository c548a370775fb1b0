/*
 * Decodes PNG and JPEG data into tightly packed RGBA pixels and encodes them back, through SDL and
 * its image library. Decoding checks the encoded size and the header's dimensions before the
 * library sees the data, then converts whatever surface comes out to one layout and copies its
 * rows. Encoding wraps a copy of the pixels in a surface and lets the library write into a growing
 * byte vector. Both directions hold the same mutex around their image library calls.
 */
#include "platform/io/Texture.h"

#include "platform/io/FileSystem.h"
#include "platform/io/ImageHeader.h"
#include "platform/io/PackagedFile.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

namespace plat {
namespace {

constexpr float kChannelMax = 255.0F;
constexpr int kBitsPerPixel = 32;
constexpr int kMaxJpegQuality = 100;
constexpr std::array<std::string_view, 2> kPictureExtensions{".png", ".jpg"};

// The image library keeps process-wide decoder state; one decode at a time keeps it consistent.
std::mutex& DecoderMutex() {
    // Not recursive: code that runs while it is held must not call Decode or an encoder again.
    static std::mutex mutex;
    return mutex;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A write-only stream that appends to a byte vector, for encoding into memory.
class ByteSink {
public:
    // A failed allocation leaves the stream null instead of throwing; EncodeWith tests for that
    // before it writes.
    ByteSink() : stream_(SDL_AllocRW()) {
        if (stream_ == nullptr) {
            return;
        }
        stream_->type = SDL_RWOPS_UNKNOWN;
        // The callbacks are plain functions without captures, so they reach the vector through
        // this pointer. It refers to a member, which is why the sink cannot be copied.
        stream_->hidden.unknown.data1 = &bytes_;
        stream_->size = [](SDL_RWops* self) { return static_cast<Sint64>(Bytes(self).size()); };
        // The position stays at the end whatever offset is asked for, so written bytes cannot be
        // overwritten.
        stream_->seek = [](SDL_RWops* self, Sint64 /*offset*/, int /*whence*/) {
            return static_cast<Sint64>(Bytes(self).size());
        };
        stream_->read = [](SDL_RWops* /*self*/, void* /*ptr*/, size_t /*size*/, size_t /*count*/) {
            return size_t{0};
        };
        // SDL expects the number of items written, not bytes; returning the full count reports
        // success.
        stream_->write = [](SDL_RWops* self, const void* ptr, size_t size, size_t count) {
            const auto* first = static_cast<const std::uint8_t*>(ptr);
            Bytes(self).insert(Bytes(self).end(), first, first + size * count);
            return count;
        };
        stream_->close = [](SDL_RWops* /*self*/) { return 0; };
    }
    ~ByteSink() {
        if (stream_ != nullptr) {
            // Frees the stream structure alone and does not call its close callback; the vector is
            // released as a member.
            SDL_FreeRW(stream_);
        }
    }
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    [[nodiscard]] SDL_RWops* stream() const noexcept { return stream_; }
    // Moves the bytes out, so it is meant to be called once, after writing has finished.
    [[nodiscard]] std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    static std::vector<std::uint8_t>& Bytes(SDL_RWops* self) {
        return *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
    }

    std::vector<std::uint8_t> bytes_;
    SDL_RWops* stream_;
};

std::vector<std::uint8_t> CopyRows(const SDL_Surface& surface) {
    const auto rowBytes = static_cast<std::size_t>(surface.w) * Texture::kBytesPerPixel;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(surface.h));
    const auto* source = static_cast<const std::uint8_t*>(surface.pixels);
    for (int row = 0; row < surface.h; ++row) {
        // A surface row may be padded, so source rows are pitch bytes apart while the copy is
        // packed. At width 3 and pitch 16, row 2 is read from byte 32 and written at byte 24.
        std::copy_n(source + static_cast<std::ptrdiff_t>(row) * surface.pitch, rowBytes,
                    pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row);
    }
    return pixels;
}

// The picture encoded into memory by an image library writer (0 on success).
template <class Save>
std::optional<std::vector<std::uint8_t>> EncodeWith(const Texture& picture, const Save& save) {
    const auto pixels = picture.pixels();
    // SDL wants a writable pointer and the surface borrows this buffer without owning it. Declared
    // before the surface, the copy is destroyed after it.
    std::vector<std::uint8_t> writable(pixels.begin(), pixels.end());
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        writable.data(), picture.width(), picture.height(), kBitsPerPixel,
        picture.width() * Texture::kBytesPerPixel, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return std::nullopt;
    }
    ByteSink sink;
    const std::scoped_lock lock(DecoderMutex());
    // The stream is tested first, so the writer does not receive a null one. Bytes from a failed
    // write are discarded with the sink.
    if (sink.stream() == nullptr || save(surface.get(), sink.stream()) != 0) {
        return std::nullopt;
    }
    return sink.Take();
}

} // namespace

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : Object(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {
    // The sign tests come first, so negative sides are not converted to huge unsigned values. A 2
    // by 3 image needs 2 * 3 * 4 = 24 bytes. The size is read from the member because the
    // parameter was already moved from.
    if (width <= 0 || height <= 0 ||
        pixels_.size() !=
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel) {
        throw std::invalid_argument("Texture: the pixels do not match a positive size");
    }
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> encoded, std::string name) {
    // This limit also keeps the size within the int that SDL takes below.
    if (encoded.size() > kMaxEncodedBytes) {
        return nullptr;
    }
    const auto size = ImageHeader::ReadSize(encoded);
    // Judged from the header alone, so an oversized picture is refused before memory for its
    // pixels is allocated.
    if (!size || size->width > kMaxDimension || size->height > kMaxDimension) {
        return nullptr;
    }
    const std::scoped_lock lock(DecoderMutex());
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    // The 1 makes the library close the stream, also when loading fails, so no path here frees it.
    const SurfacePtr decoded(IMG_Load_RW(stream, 1));
    // The limits were applied to the header's size, so a decoded picture of another size is
    // refused.
    if (!decoded || decoded->w != size->width || decoded->h != size->height) {
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which CopyRows and
    // GetPixel rely on.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // The pixels may be read only while the surface is locked; the unlock follows right after the
    // copy.
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        return nullptr;
    }
    auto pixels = CopyRows(*rgba);
    SDL_UnlockSurface(rgba.get());
    return std::make_shared<Texture>(std::move(name), size->width, size->height, std::move(pixels));
}

std::optional<std::vector<std::uint8_t>> Texture::EncodePng() const {
    // The 0 leaves the stream open after saving, since the ByteSink owns and frees it.
    return EncodeWith(
        *this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

std::optional<std::vector<std::uint8_t>> Texture::EncodeJpeg(int quality) const {
    // A quality of 0 becomes 1 and 250 becomes 100.
    const int clamped = std::clamp(quality, 1, kMaxJpegQuality);
    return EncodeWith(*this, [clamped](SDL_Surface* surface, SDL_RWops* stream) {
        return IMG_SaveJPG_RW(surface, stream, 0, clamped);
    });
}

std::vector<std::shared_ptr<Texture>> Texture::LoadPackaged(const std::filesystem::path& stem) {
    const auto file = PackagedFile::Find(stem, kPictureExtensions);
    if (!file) {
        return {};
    }
    const auto bytes = FileSystem::ReadAllBytes(*file);
    if (!bytes) {
        return {};
    }
    auto texture = Decode(*bytes, stem.filename().string());
    if (!texture) {
        return {};
    }
    return {std::move(texture)};
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("Texture::GetPixel: outside the image");
    }
    // At width 10, pixel (3, 2) is number 2 * 10 + 3 = 23 and starts at byte 92. The
    // multiplication is done in size_t to keep large images from overflowing an int.
    const auto offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
        kBytesPerPixel;
    // Channels are scaled from 0..255 to 0..1, so a byte of 51 gives 0.2.
    return {pixels_[offset] / kChannelMax, pixels_[offset + 1] / kChannelMax,
            pixels_[offset + 2] / kChannelMax, pixels_[offset + 3] / kChannelMax};
}

} // namespace plat
