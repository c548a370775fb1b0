/*
 * Escapes and takes apart URL texts with functions that share no state; bytes become unsigned char
 * before the character tests, which are undefined for negative values.
 */
#include "platform/net/UrlText.h"

#include <algorithm>
#include <cctype>

namespace plat::net {
namespace {

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

bool IsSchemeCharacter(unsigned char c) {
    return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.';
}

} // namespace

std::string UrlText::Escape(std::string_view value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    constexpr unsigned kNibbleBits = 4;
    constexpr unsigned kNibbleMask = 0x0F;
    std::string escaped;
    escaped.reserve(value.size());
    for (const char character : value) {
        const auto byte = static_cast<unsigned char>(character);
        if (IsUnreserved(byte)) {
            escaped.push_back(character);
        } else {
            escaped.push_back('%');
            // The high four bits give the first digit and the low four the second: "/" is 0x2F, so
            // it becomes "%2F".
            escaped.push_back(kDigits[byte >> kNibbleBits]);
            escaped.push_back(kDigits[byte & kNibbleMask]);
        }
    }
    return escaped;
}

std::string UrlText::WithoutQuery(std::string_view url) {
    // With neither mark found, find_first_of gives npos and the whole text is kept.
    return std::string(url.substr(0, url.find_first_of("?#")));
}

std::string UrlText::Scheme(std::string_view url) {
    const auto colon = url.find(':');
    // A colon further in does not make a scheme: in "a/b:c" the slash before it fails the
    // character test, so the result is empty.
    if (colon == std::string_view::npos || colon == 0 ||
        std::isalpha(static_cast<unsigned char>(url[0])) == 0 ||
        !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon),
                     [](char c) { return IsSchemeCharacter(static_cast<unsigned char>(c)); })) {
        return {};
    }
    std::string scheme(url.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

} // namespace plat::net
