/*
 * Answers whether the device is online from a stored answer when one is set, and otherwise from a
 * new scan of the network interfaces on each call. The scan sends nothing, so true means that a
 * suitable interface exists, not that a connection was tried.
 */
#include "platform/device/InternetReachability.h"

#include <memory>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace plat {
namespace {

std::optional<bool>& SetAnswer() {
    static std::optional<bool> answer;
    return answer;
}

struct InterfaceListDeleter {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

bool AnyAddressedInterfaceUp() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) {
        // A list that cannot be read counts as not reachable.
        return false;
    }
    const std::unique_ptr<ifaddrs, InterfaceListDeleter> list(raw);
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
        const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
        const bool addressed = entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET ||
                                                              entry->ifa_addr->sa_family == AF_INET6);
        if (up && addressed) {
            return true;
        }
    }
    return false;
}

} // namespace

bool InternetReachability::IsReachable() {
    const std::optional<bool>& answer = SetAnswer();
    // A stored false is an answer as well; only an empty optional leads to the scan.
    return answer ? *answer : AnyAddressedInterfaceUp();
}

void InternetReachability::Set(std::optional<bool> reachable) {
    SetAnswer() = reachable;
}

} // namespace plat
