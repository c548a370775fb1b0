/*
 * Holds a four-channel colour and parses one from hexadecimal text, usable in constant
 * expressions. The parser checks the prefix and the length first, then turns digit pairs into
 * channels through the digit helper and gives up at the first bad digit.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace plat {

// Linear colour, each channel in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    [[nodiscard]] static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // "#RRGGBB" or "#RRGGBBAA", hexadecimal digits of either case; none for anything else.
    [[nodiscard]] static constexpr std::optional<Color> FromHex(std::string_view text);

    friend constexpr bool operator==(const Color& lhs, const Color& rhs) = default;
};

namespace color_detail {

// The value of a hexadecimal digit; none for any other character.
[[nodiscard]] constexpr std::optional<int> HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        // The letters carry on after nine: 'c' - 'a' + 10 is 12.
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return std::nullopt;
}

} // namespace color_detail

constexpr std::optional<Color> Color::FromHex(std::string_view text) {
    constexpr std::size_t kRgbDigits = 6;
    constexpr std::size_t kRgbaDigits = 8;
    constexpr int kDigitsPerChannel = 2;
    constexpr int kDigitBase = 16;
    constexpr float kChannelMax = 255.0f;
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    if (text.size() != kRgbDigits && text.size() != kRgbaDigits) {
        return std::nullopt;
    }
    // Alpha starts at 1, so six digits, which fill only the first three entries, give an opaque
    // colour.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    // The length is 6 or 8 here, so the loop runs 3 or 4 times and the second digit of a pair is
    // in range.
    for (std::size_t channel = 0; channel * kDigitsPerChannel < text.size(); ++channel) {
        const auto high = color_detail::HexDigit(text[channel * kDigitsPerChannel]);
        const auto low = color_detail::HexDigit(text[channel * kDigitsPerChannel + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502; "FF" gives exactly 1.
        channels.at(channel) = static_cast<float>(*high * kDigitBase + *low) / kChannelMax;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace plat
