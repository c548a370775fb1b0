#pragma once

#include <string>
#include <string_view>

namespace plat {

// The app's identity as a phone engine would report it: set where the app is built or at start, read by
// the game (mail subject, version check, install tracking). Main thread only.
class DeviceSettings {
public:
    static constexpr std::string_view kDefaultProductName = "Qirrel Bingo";
    static constexpr std::string_view kDefaultBuildVersion = "1.1.0";
    static constexpr std::string_view kDefaultPackageIdentifier = "com.qirrel.bingo";
    static constexpr std::string_view kDefaultCultureName = "en-US";

    [[nodiscard]] static const std::string& ProductName();
    static void SetProductName(std::string name);

    // The app's build version text (not the game's own version constant).
    [[nodiscard]] static const std::string& BuildVersion();
    static void SetBuildVersion(std::string version);

    [[nodiscard]] static const std::string& PackageIdentifier();
    static void SetPackageIdentifier(std::string identifier);

    // Defaults to the operating system's name followed by " Desktop", e.g. "Linux Desktop".
    [[nodiscard]] static const std::string& DeviceModel();
    static void SetDeviceModel(std::string model);

    [[nodiscard]] static const std::string& CultureName();
    static void SetCultureName(std::string culture);

    // Empty until the program sets one; nothing on the desktop reports a hardware id by itself.
    [[nodiscard]] static const std::string& DeviceUniqueId();
    static void SetDeviceUniqueId(std::string id);

    // Back to the defaults above.
    static void Reset();
};

} // namespace plat
