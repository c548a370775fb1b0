/*
 * Checks two separate device helpers: the hardware address found on the network interfaces, and
 * the URL opener with its record of opened addresses and its test for schemes the desktop may get.
 */
#include "platform/device/NetworkInterfaces.h"
#include "platform/device/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(BridgeDeviceIdTest, AHardwareAddressIsNonZeroUpperCaseHexAndStable) {
    const auto address = NetworkInterfaces::FirstHardwareAddress();
    if (!address) {
        GTEST_SKIP() << "this machine has no interface with a hardware address";
    }
    EXPECT_FALSE(address->empty());
    // Each byte gives two hex digits, so the length is even. The next check also rules out
    // separators such as colons.
    EXPECT_EQ(address->size() % 2, 0u);
    EXPECT_TRUE(std::ranges::all_of(*address, [](char c) { return std::isxdigit(c) && !std::islower(c); }));
    // An address of zeros only, as Linux reports for the loopback interface, does not count.
    EXPECT_NE(*address, std::string(address->size(), '0'));
    EXPECT_EQ(NetworkInterfaces::FirstHardwareAddress(), address);
}

TEST(BridgeDeviceIdTest, TheUrlOpenerRecordsAndHandsOnlyWebAndMailAddressesToTheDesktop) {
    UrlOpener::Reset();
    UrlOpener::Open("market://details?id=com.tarnwick.zirivuvuded");
    UrlOpener::Open("https://bingo.example/privacy.html");
    EXPECT_THAT(UrlOpener::opened(), ::testing::ElementsAre("market://details?id=com.tarnwick.zirivuvuded",
                                                            "https://bingo.example/privacy.html"));
    struct Case {
        const char* url;
        bool desktop;
    };
    // The scheme is compared without regard to case, so HTTPS passes like https. Text that starts
    // with a dash has no accepted scheme and is refused.
    for (const auto& [url, desktop] :
         {Case{"http://a.example/", true}, Case{"HTTPS://a.example", true},
          Case{"mailto:help@bingo.example", true}, Case{"file:///etc/passwd", false},
          Case{"-oProxy=x", false}, Case{"amzn://apps/android?p=x", false}}) {
        EXPECT_EQ(UrlOpener::IsDesktopScheme(url), desktop) << url;
    }
    UrlOpener::Reset();
    EXPECT_TRUE(UrlOpener::opened().empty());
}

} // namespace
} // namespace plat
