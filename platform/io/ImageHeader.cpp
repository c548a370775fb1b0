/*
 * Finds an image's pixel size from a few header bytes, without decoding pixels. The PNG check runs
 * first; when it gives nothing, the JPEG walk starts on the same bytes. PNG keeps its size at
 * fixed offsets, while JPEG has to be followed from segment to segment until a frame header turns
 * up. Both paths end in the same range check, and input that is too short or malformed yields none
 * instead of a read past the end.
 */
#include "platform/io/ImageHeader.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace plat {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 4> kPngHeaderChunk{'I', 'H', 'D', 'R'};
// The 8-byte signature and a 4-byte chunk length come before the chunk type, so it starts at 12;
// width and height follow at 16 and 20, and 24 bytes cover both.
constexpr std::size_t kPngChunkTypeOffset = 12;
constexpr std::size_t kPngWidthOffset = 16;
constexpr std::size_t kPngHeightOffset = 20;
constexpr std::size_t kPngMinimumSize = 24;

constexpr std::uint8_t kJpegMarkerPrefix = 0xFF;
constexpr std::uint8_t kJpegStartOfImage = 0xD8;
constexpr std::uint8_t kJpegEndOfImage = 0xD9;
constexpr std::uint8_t kJpegStartOfScan = 0xDA;
constexpr std::uint8_t kJpegTemporary = 0x01;
constexpr std::uint8_t kJpegFirstRestart = 0xD0;
constexpr std::uint8_t kJpegLastRestart = 0xD7;
constexpr std::uint8_t kJpegFirstFrame = 0xC0;
constexpr std::uint8_t kJpegLastFrame = 0xCF;
// Markers in the frame range that are not frame headers: Huffman tables, extension, arithmetic tables.
constexpr std::array<std::uint8_t, 3> kJpegNonFrameMarkers{0xC4, 0xC8, 0xCC};
// Segment layout after the marker: length (2), precision (1), height (2), width (2).
constexpr std::size_t kJpegHeightOffset = 5;
constexpr std::size_t kJpegWidthOffset = 7;
constexpr std::size_t kJpegFrameHeaderSize = 9;
constexpr std::size_t kJpegMarkerSize = 2;
constexpr std::size_t kJpegMinimumSegmentLength = 2;

// Most significant byte first. The caller must have checked that four bytes exist at the offset.
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (std::uint32_t{bytes[offset]} << 24U) | (std::uint32_t{bytes[offset + 1]} << 16U) |
           (std::uint32_t{bytes[offset + 2]} << 8U) | std::uint32_t{bytes[offset + 3]};
}

std::uint16_t ReadBigEndian16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>((bytes[offset] << 8U) | bytes[offset + 1]);
}

bool IsJpegFrameMarker(std::uint8_t marker) {
    return marker >= kJpegFirstFrame && marker <= kJpegLastFrame &&
           std::find(kJpegNonFrameMarkers.begin(), kJpegNonFrameMarkers.end(), marker) ==
               kJpegNonFrameMarkers.end();
}

// These markers have no length field, so the walk steps over the two marker bytes alone.
bool IsStandaloneJpegMarker(std::uint8_t marker) {
    return marker == kJpegStartOfImage || marker == kJpegTemporary ||
           (marker >= kJpegFirstRestart && marker <= kJpegLastRestart);
}

// Refuses zero and anything above the largest int, so the casts below keep the value. A PNG field
// can hold up to 0xFFFFFFFF, which would turn negative.
std::optional<ImageHeader::Size> PositiveSize(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint32_t kLargest = 0x7FFFFFFF;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return std::nullopt;
    }
    return ImageHeader::Size{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

std::optional<ImageHeader::Size> ImageHeader::ReadSize(std::span<const std::uint8_t> encoded) {
    if (auto png = ReadPngSize(encoded)) {
        return png;
    }
    return ReadJpegSize(encoded);
}

std::optional<ImageHeader::Size> ImageHeader::ReadPngSize(std::span<const std::uint8_t> encoded) {
    if (encoded.size() < kPngMinimumSize ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), encoded.begin()) ||
        !std::equal(kPngHeaderChunk.begin(), kPngHeaderChunk.end(), encoded.begin() + kPngChunkTypeOffset)) {
        return std::nullopt;
    }
    return PositiveSize(ReadBigEndian32(encoded, kPngWidthOffset),
                        ReadBigEndian32(encoded, kPngHeightOffset));
}

std::optional<ImageHeader::Size> ImageHeader::ReadJpegSize(std::span<const std::uint8_t> encoded) {
    if (encoded.size() < kJpegMarkerSize || encoded[0] != kJpegMarkerPrefix ||
        encoded[1] != kJpegStartOfImage) {
        return std::nullopt;
    }
    std::size_t position = kJpegMarkerSize;
    // Marker and length take four bytes, so the reads up to position + 3 stay inside the buffer.
    while (position + kJpegMarkerSize + kJpegMinimumSegmentLength <= encoded.size()) {
        if (encoded[position] != kJpegMarkerPrefix) {
            return std::nullopt;
        }
        const std::uint8_t marker = encoded[position + 1];
        // Moving on by a single byte lets the second 0xFF serve as the prefix of the next marker.
        if (marker == kJpegMarkerPrefix) {
            ++position; // fill byte
            continue;
        }
        if (IsStandaloneJpegMarker(marker)) {
            position += kJpegMarkerSize;
            continue;
        }
        if (marker == kJpegStartOfScan || marker == kJpegEndOfImage) {
            return std::nullopt; // image data before any frame header
        }
        const std::size_t length = ReadBigEndian16(encoded, position + kJpegMarkerSize);
        if (length < kJpegMinimumSegmentLength) {
            return std::nullopt;
        }
        if (IsJpegFrameMarker(marker)) {
            // The loop condition vouches for four bytes only, while the width ends at position +
            // 8.
            if (position + kJpegFrameHeaderSize > encoded.size()) {
                return std::nullopt;
            }
            return PositiveSize(ReadBigEndian16(encoded, position + kJpegWidthOffset),
                                ReadBigEndian16(encoded, position + kJpegHeightOffset));
        }
        // The length counts its own two bytes but not the marker: a segment at position 2 with
        // length 16 puts the next marker at 2 + 2 + 16 = 20.
        position += kJpegMarkerSize + length;
    }
    return std::nullopt;
}

} // namespace plat
