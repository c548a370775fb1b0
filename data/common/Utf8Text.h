#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace bingo {

// The one decoding of received UTF-8 bytes into text, whatever carried them.
class Utf8Text {
public:
    Utf8Text() = delete;

    // The well-formed sequences as they are, each maximal ill-formed part replaced with U+FFFD.
    [[nodiscard]] static std::string Decode(std::span<const std::uint8_t> bytes);
};

} // namespace bingo
