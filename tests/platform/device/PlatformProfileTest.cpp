/*
 * Checks the process-wide platform profile and the conversion between platforms and their texts.
 * Tests that switch to Android go back to Desktop at their end, because the first test expects to
 * find Desktop.
 */
#include "platform/device/PlatformProfile.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(PlatformProfileTest, StartsAsDesktopAndSwitchesToAndroid) {
    EXPECT_EQ(PlatformProfile::Current(), Platform::Desktop);
    EXPECT_FALSE(PlatformProfile::IsMobile());

    PlatformProfile::Set(Platform::Android);
    EXPECT_EQ(PlatformProfile::Current(), Platform::Android);
    EXPECT_TRUE(PlatformProfile::IsMobile());

    PlatformProfile::Set(Platform::Desktop);
    EXPECT_FALSE(PlatformProfile::IsMobile());
}

TEST(PlatformProfileTest, ParsesFlagTextsInAnyCase) {
    struct Case {
        std::string_view text;
        std::optional<Platform> expected;
    };
    // Case is ignored but the whole text has to match: "androidx" is too long and "andro" too
    // short, so neither gives a platform. Unknown text gives nullopt and not a default.
    const Case cases[] = {
        {"desktop", Platform::Desktop}, {"Android", Platform::Android},
        {"ANDROID", Platform::Android}, {"", std::nullopt},
        {"ios", std::nullopt},          {"androidx", std::nullopt},
        {"andro", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PlatformProfile::Parse(text), expected) << "text: '" << text << "'";
    }
}

TEST(PlatformProfileTest, NamesParseBackToTheirPlatform) {
    for (const Platform platform : {Platform::Desktop, Platform::Android}) {
        EXPECT_EQ(PlatformProfile::Parse(PlatformProfile::Name(platform)), platform);
    }
}

TEST(PlatformProfileTest, ReportsTheRunningPlatformsName) {
    PlatformProfile::Set(Platform::Android);
    EXPECT_EQ(PlatformProfile::RunningPlatformName(), "Android");
    PlatformProfile::Set(Platform::Desktop);
    // The desktop profile reports the name of the operating system here, not "Desktop".
    EXPECT_EQ(PlatformProfile::RunningPlatformName(), "Linux");
}

} // namespace
} // namespace plat
