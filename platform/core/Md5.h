#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// MD5 digests as 32 lower-case hexadecimal digits.
class Md5 {
public:
    [[nodiscard]] static std::string Hex(std::span<const std::byte> bytes);
    // The digest of the text's bytes as they are (UTF-8 for the game's texts).
    [[nodiscard]] static std::string Hex(std::string_view text);
};

} // namespace plat
