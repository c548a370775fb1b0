#pragma once

#include <optional>
#include <string_view>

namespace plat {

// The device family the app runs as. Android turns on the phone-only paths (file log, frame cap, bridge
// calls) so that they run on the desktop too.
enum class Platform {
    Desktop,
    Android,
};

// The process-wide platform profile: chosen once at start from the command line, switchable in tests.
class PlatformProfile {
public:
    static constexpr Platform kDefault = Platform::Desktop;

    [[nodiscard]] static Platform Current();
    static void Set(Platform platform);
    // True on a phone profile.
    [[nodiscard]] static bool IsMobile();

    // "desktop" or "android", the texts of the command-line flag.
    [[nodiscard]] static std::string_view Name(Platform platform);
    // The running platform's name as the app reports it: "Android" on the Android profile, else "Linux".
    [[nodiscard]] static std::string_view RunningPlatformName();
    // The platform named by a flag text, in any letter case; none for an unknown text.
    [[nodiscard]] static std::optional<Platform> Parse(std::string_view name);
};

} // namespace plat
