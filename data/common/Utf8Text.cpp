/*
 * Turns bytes of unknown quality into well-formed UTF-8 text. Decode walks the input from front to
 * back: ShapeOf classifies the lead byte, the inner loop counts how many bytes fit that shape, and
 * the run is then either copied whole or replaced by one U+FFFD.
 */
#include "data/common/Utf8Text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace bingo {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

constexpr std::uint8_t kContinuationLow = 0x80;
constexpr std::uint8_t kContinuationHigh = 0xBF;

// The length of the well-formed UTF-8 sequence a lead byte starts, and the range its second byte must fall in
// (the Unicode table of well-formed byte sequences); length 0 for a byte that starts none.
struct SequenceShape {
    std::size_t length = 0;
    std::uint8_t secondLow = kContinuationLow;
    std::uint8_t secondHigh = kContinuationHigh;
};

constexpr SequenceShape ShapeOf(std::uint8_t lead) {
    if (lead < 0x80) {
        return {1};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, kContinuationHigh};
    }
    // Surrogates U+D800 to U+DFFF would start with ED A0 to ED BF, so the second byte stops at 9F.
    // This test must come before the E1 to EF range, which also contains ED.
    if (lead == 0xED) {
        return {3, kContinuationLow, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3};
    }
    if (lead == 0xF0) {
        return {4, 0x90, kContinuationHigh};
    }
    if (lead == 0xF4) {
        return {4, kContinuationLow, 0x8F};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4};
    }
    return {};
}

} // namespace

std::string Utf8Text::Decode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t index = 0;
    while (index < bytes.size()) {
        const SequenceShape shape = ShapeOf(bytes[index]);
        std::size_t valid = shape.length == 0 ? 0 : 1;
        while (valid > 0 && valid < shape.length && index + valid < bytes.size()) {
            const std::uint8_t next = bytes[index + valid];
            const std::uint8_t low = valid == 1 ? shape.secondLow : kContinuationLow;
            const std::uint8_t high = valid == 1 ? shape.secondHigh : kContinuationHigh;
            if (next < low || next > high) {
                break;
            }
            ++valid;
        }
        if (shape.length > 0 && valid == shape.length) {
            text.append(bytes.begin() + static_cast<std::ptrdiff_t>(index),
                        bytes.begin() + static_cast<std::ptrdiff_t>(index + valid));
        } else {
            text.append(kReplacementCharacter);
        }
        // Skips only the bytes that fitted, so the byte that broke the sequence is read again as a
        // lead: E2 82 41 gives valid 2, one U+FFFD, then "A". The minimum of 1 keeps a byte that
        // starts no sequence, where valid is 0, from looping forever.
        index += std::max<std::size_t>(valid, 1);
    }
    return text;
}

} // namespace bingo
