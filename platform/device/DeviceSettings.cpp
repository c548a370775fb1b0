/*
 * Keeps one process-wide set of app and device texts and serves it through static getters and
 * setters. They all go through a single record built on first use, so a setter's value is seen by
 * the next getter. The getters return references into that record, not copies, so a held reference
 * shows later changes too.
 */
#include "platform/device/DeviceSettings.h"

#include <utility>

#include <sys/utsname.h>

namespace plat {
namespace {

constexpr std::string_view kDesktopModelSuffix = " Desktop";
constexpr std::string_view kUnknownSystemModel = "Desktop";

// If uname fails, the bare fallback is returned; the suffix, with its leading space, is only
// joined to a real system name.
std::string OperatingSystemModel() {
    utsname system{};
    if (uname(&system) != 0) {
        return std::string{kUnknownSystemModel};
    }
    return std::string{system.sysname} + std::string{kDesktopModelSuffix};
}

// The member initialisers are the defaults, so building a new Identity is all it takes to get them
// back; only the device id starts empty.
struct Identity {
    std::string productName{DeviceSettings::kDefaultProductName};
    std::string buildVersion{DeviceSettings::kDefaultBuildVersion};
    std::string packageIdentifier{DeviceSettings::kDefaultPackageIdentifier};
    std::string deviceModel{OperatingSystemModel()};
    std::string cultureName{DeviceSettings::kDefaultCultureName};
    std::string deviceUniqueId;
};

Identity& Current() {
    static Identity identity;
    return identity;
}

} // namespace

const std::string& DeviceSettings::ProductName() {
    return Current().productName;
}

void DeviceSettings::SetProductName(std::string name) {
    Current().productName = std::move(name);
}

const std::string& DeviceSettings::BuildVersion() {
    return Current().buildVersion;
}

void DeviceSettings::SetBuildVersion(std::string version) {
    Current().buildVersion = std::move(version);
}

const std::string& DeviceSettings::PackageIdentifier() {
    return Current().packageIdentifier;
}

void DeviceSettings::SetPackageIdentifier(std::string identifier) {
    Current().packageIdentifier = std::move(identifier);
}

const std::string& DeviceSettings::DeviceModel() {
    return Current().deviceModel;
}

void DeviceSettings::SetDeviceModel(std::string model) {
    Current().deviceModel = std::move(model);
}

const std::string& DeviceSettings::CultureName() {
    return Current().cultureName;
}

void DeviceSettings::SetCultureName(std::string culture) {
    Current().cultureName = std::move(culture);
}

const std::string& DeviceSettings::DeviceUniqueId() {
    return Current().deviceUniqueId;
}

void DeviceSettings::SetDeviceUniqueId(std::string id) {
    Current().deviceUniqueId = std::move(id);
}

void DeviceSettings::Reset() {
    // Assigns into the existing object, so references from the getters stay valid but show the
    // default texts. The system name is asked for again.
    Current() = Identity{};
}

} // namespace plat
