/*
 * Checks the default device settings, their setters and the way back to the defaults. The settings
 * are static and shared by the whole process, so the fixture resets them after each test, which
 * lets the next one start from the defaults.
 */
#include "platform/device/DeviceSettings.h"

#include <string>

#include <gtest/gtest.h>

namespace plat {
namespace {

class DeviceSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceSettings::Reset(); }
};

TEST_F(DeviceSettingsTest, DefaultsDescribeTheDesktopBuild) {
    EXPECT_EQ(DeviceSettings::ProductName(), "Qirrel Bingo");
    EXPECT_EQ(DeviceSettings::BuildVersion(), "1.1.0");
    EXPECT_EQ(DeviceSettings::PackageIdentifier(), "com.qirrel.bingo");
    EXPECT_EQ(DeviceSettings::CultureName(), "en-US");
    EXPECT_EQ(DeviceSettings::DeviceModel(), "Linux Desktop");
    EXPECT_EQ(DeviceSettings::DeviceUniqueId(), "");
}

TEST_F(DeviceSettingsTest, ResetRestoresEveryDefault) {
    // The model is compared with the value read here and not with a constant, so the defaults must
    // be in place when this test starts.
    const std::string model = DeviceSettings::DeviceModel();

    DeviceSettings::SetProductName("Other");
    DeviceSettings::SetBuildVersion("2.0.0");
    DeviceSettings::SetPackageIdentifier("org.example");
    DeviceSettings::SetDeviceModel("Phone X");
    DeviceSettings::SetCultureName("fr-FR");
    DeviceSettings::SetDeviceUniqueId("abc");
    // Reading each value back first proves that the setters took effect; without this, the checks
    // after Reset would also pass if the setters did nothing.
    EXPECT_EQ(DeviceSettings::ProductName(), "Other");
    EXPECT_EQ(DeviceSettings::BuildVersion(), "2.0.0");
    EXPECT_EQ(DeviceSettings::PackageIdentifier(), "org.example");
    EXPECT_EQ(DeviceSettings::DeviceModel(), "Phone X");
    EXPECT_EQ(DeviceSettings::CultureName(), "fr-FR");
    EXPECT_EQ(DeviceSettings::DeviceUniqueId(), "abc");

    DeviceSettings::Reset();
    EXPECT_EQ(DeviceSettings::ProductName(), DeviceSettings::kDefaultProductName);
    EXPECT_EQ(DeviceSettings::BuildVersion(), DeviceSettings::kDefaultBuildVersion);
    EXPECT_EQ(DeviceSettings::PackageIdentifier(), DeviceSettings::kDefaultPackageIdentifier);
    EXPECT_EQ(DeviceSettings::DeviceModel(), model);
    EXPECT_EQ(DeviceSettings::CultureName(), DeviceSettings::kDefaultCultureName);
    EXPECT_EQ(DeviceSettings::DeviceUniqueId(), "");
}

} // namespace
} // namespace plat
