/*
 * Holds the process-wide platform choice in one static value and converts between platforms and
 * their flag texts. Both directions search the same table, so a new platform needs a row there,
 * while the mobile test and the reported name compare with Android directly.
 */
#include "platform/device/PlatformProfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace plat {
namespace {

Platform& CurrentPlatform() {
    static Platform current = PlatformProfile::kDefault;
    return current;
}

constexpr std::array kNames{
    std::pair{Platform::Desktop, std::string_view{"desktop"}},
    std::pair{Platform::Android, std::string_view{"android"}},
};

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) {
        // tolower is undefined for negative values other than EOF, which a plain char may have,
        // hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

Platform PlatformProfile::Current() {
    return CurrentPlatform();
}

void PlatformProfile::Set(Platform platform) {
    CurrentPlatform() = platform;
}

bool PlatformProfile::IsMobile() {
    return Current() == Platform::Android;
}

std::string_view PlatformProfile::Name(Platform platform) {
    const auto* entry = std::ranges::find(kNames, platform, &std::pair<Platform, std::string_view>::first);
    // A platform without a row gives an empty view.
    return entry != kNames.end() ? entry->second : std::string_view{};
}

std::string_view PlatformProfile::RunningPlatformName() {
    return Current() == Platform::Android ? "Android" : "Linux";
}

std::optional<Platform> PlatformProfile::Parse(std::string_view name) {
    // The whole text has to match: "ANDROID" is found, "android" followed by a space is not.
    const auto* entry = std::ranges::find_if(
        kNames, [name](const auto& candidate) { return EqualsIgnoringCase(candidate.second, name); });
    if (entry == kNames.end()) {
        return std::nullopt;
    }
    return entry->first;
}

} // namespace plat
