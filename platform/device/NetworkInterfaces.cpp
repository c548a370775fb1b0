/*
 * Walks the system's interface list to find a hardware address or to see whether a non-loopback
 * interface is up. Each query takes a new list from getifaddrs, owned by a unique_ptr whose
 * deleter calls freeifaddrs, so the early returns inside the loops release it too. Nothing is kept
 * between calls.
 */
#include "platform/device/NetworkInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

namespace plat {
namespace {

struct InterfaceListDeleter {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

// Each byte gives two digits, the high half first: 0x2F picks the digits at 2 and 15, which gives
// "2F".
std::string ToHex(std::span<const std::uint8_t> bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    constexpr unsigned kNibbleBits = 4;
    constexpr unsigned kNibbleMask = 0x0F;
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> kNibbleBits]);
        text.push_back(kDigits[byte & kNibbleMask]);
    }
    return text;
}

// The link-layer address of an interface entry when it has a non-zero one.
std::optional<std::string> HardwareAddressOf(const ifaddrs& entry) {
    // An entry may have no address at all, so null is tested before the family is read. Entries of
    // IP families are passed over here.
    if (entry.ifa_addr == nullptr || entry.ifa_addr->sa_family != AF_PACKET) {
        return std::nullopt;
    }
    // Entries of the packet family carry a whole sockaddr_ll; copied out to respect its alignment.
    sockaddr_ll link{};
    std::memcpy(&link, entry.ifa_addr, sizeof(link));
    // The length comes from the system in a field that can hold more than the size of sll_addr, so
    // the span is cut to the array.
    const std::span<const std::uint8_t> address(link.sll_addr,
                                                std::min<std::size_t>(link.sll_halen, sizeof(link.sll_addr)));
    // none_of is also true for an empty span, so an address of length zero gives none as well.
    if (std::ranges::none_of(address, [](std::uint8_t byte) { return byte != 0; })) {
        return std::nullopt;
    }
    return ToHex(address);
}

} // namespace

std::optional<std::string> NetworkInterfaces::FirstHardwareAddress() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) {
        return std::nullopt;
    }
    const std::unique_ptr<ifaddrs, InterfaceListDeleter> list(raw);
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
        // Only loopbacks are skipped; an interface that is down can still supply the address.
        if ((entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        if (auto address = HardwareAddressOf(*entry)) {
            return address;
        }
    }
    return std::nullopt;
}

bool NetworkInterfaces::AnyNonLoopbackUp() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) {
        return false;
    }
    const std::unique_ptr<ifaddrs, InterfaceListDeleter> list(raw);
    for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
        if ((entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace plat
