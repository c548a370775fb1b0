#pragma once

#include <string>
#include <string_view>

namespace plat::net {

// Helpers for URL texts built from outside values and for logging addresses.
class UrlText {
public:
    // Percent-encodes every byte except the unreserved characters of RFC 3986 (letters, digits, "-", ".",
    // "_", "~"), so that the value stays one query or path value whatever it holds.
    [[nodiscard]] static std::string Escape(std::string_view value);
    // The address without its query and fragment, for logs: a query may carry ids and tokens.
    [[nodiscard]] static std::string WithoutQuery(std::string_view url);
    // The scheme in lower case ("http", "file"), empty when the text has none.
    [[nodiscard]] static std::string Scheme(std::string_view url);
};

} // namespace plat::net
