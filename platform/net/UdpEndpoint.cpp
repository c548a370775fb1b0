/*
 * Parses numeric IPv4 text and writes it back from the parsed address, so that equal endpoints
 * also compare equal as strings.
 */
#include "platform/net/UdpEndpoint.h"

#include <asio/ip/address_v4.hpp>
#include <string>

namespace plat::net {

std::optional<UdpEndpoint> UdpEndpoint::Parse(std::string_view address, std::uint16_t port) {
    asio::error_code error;
    const asio::ip::address_v4 parsed = asio::ip::make_address_v4(std::string(address), error);
    if (error) {
        return std::nullopt;
    }
    return UdpEndpoint{parsed.to_string(), port};
}

} // namespace plat::net
