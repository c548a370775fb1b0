#pragma once

#include <optional>

namespace plat {

// Whether the device can reach the internet, as a phone engine reports it. The desktop answers from its
// network interfaces: one that is up, is no loopback and has an address. Tests set the answer. Main thread
// only.
class InternetReachability {
public:
    [[nodiscard]] static bool IsReachable();
    // The answer from now on; none goes back to asking the interfaces.
    static void Set(std::optional<bool> reachable);
    static void Reset() { Set(std::nullopt); }
};

} // namespace plat
