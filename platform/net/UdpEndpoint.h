#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::net {

// An IPv4 address and port of a datagram socket, the address in dotted decimal form.
struct UdpEndpoint {
    std::string address;
    std::uint16_t port = 0;

    // The endpoint of a numeric IPv4 address, its text in the canonical form that received datagrams
    // report; none for any other text (host names and IPv6 addresses included).
    [[nodiscard]] static std::optional<UdpEndpoint> Parse(std::string_view address, std::uint16_t port);

    bool operator==(const UdpEndpoint&) const = default;
};

} // namespace plat::net
