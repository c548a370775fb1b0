#pragma once

#include <optional>
#include <string>

namespace plat {

// The machine's network interfaces, as far as the game needs them.
class NetworkInterfaces {
public:
    // The hardware address of the first interface, in the system's order, that is not a loopback and has
    // a non-zero address: upper-case hexadecimal digits without separators ("02FC00000001"). None when
    // the machine has no such interface.
    [[nodiscard]] static std::optional<std::string> FirstHardwareAddress();
    // Whether an interface that is not a loopback is up: the machine may reach a network.
    [[nodiscard]] static bool AnyNonLoopbackUp();
};

} // namespace plat
