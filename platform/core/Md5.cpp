/*
 * Hashes bytes with OpenSSL's one-shot EVP digest and spells the result out in hexadecimal; the
 * text overload views its characters as bytes and passes them on.
 */
#include "platform/core/Md5.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

namespace plat {

std::string Md5::Hex(std::span<const std::byte> bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("Md5::Hex: the digest failed");
    }
    static constexpr std::string_view kHexDigits = "0123456789abcdef";
    constexpr unsigned int kNibbleBits = 4;
    constexpr unsigned int kNibbleMask = 0x0F;
    std::string hex;
    hex.reserve(static_cast<std::size_t>(length) * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first, so that byte 0x3A becomes "3a" and a byte below 16 keeps its leading
        // zero.
        hex.push_back(kHexDigits[digest[i] >> kNibbleBits]);
        hex.push_back(kHexDigits[digest[i] & kNibbleMask]);
    }
    return hex;
}

std::string Md5::Hex(std::string_view text) {
    return Hex(std::as_bytes(std::span(text.data(), text.size())));
}

} // namespace plat
