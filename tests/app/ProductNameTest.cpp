#include "data/config/KXConfig.h"
#include "framework/AppConst.h"
#include "framework/Util.h"
#include "platform/device/DeviceSettings.h"

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr std::string_view kProductName = "Qirrel Bingo";

TEST(ProductNameTest, TheGameAndItsDataFolderAreNamedQirrelBingo) {
    EXPECT_EQ(plat::DeviceSettings::ProductName(), kProductName);
    EXPECT_EQ(AppConst::AppName(), kProductName);

    // The game's folders sit in the lower-cased product name's folder.
    EXPECT_EQ(std::filesystem::path(Util::persistentDataPath()).parent_path().filename(), "qirrel bingo");
}

// A share line that names the game spells the product name whole: every "Bingo" in it ends "Qirrel Bingo".
TEST(ProductNameTest, ShareLinesNameTheGameByItsProductName) {
    constexpr std::string_view kLastWord = "Bingo";
    const std::string_view firstWords = kProductName.substr(0, kProductName.size() - kLastWord.size());
    int namings = 0;
    const auto check = [&](std::string_view line) {
        for (auto at = line.find(kLastWord); at != std::string_view::npos;
             at = line.find(kLastWord, at + 1)) {
            EXPECT_TRUE(at >= firstWords.size() &&
                        line.substr(at - firstWords.size(), firstWords.size()) == firstWords)
                << line;
            ++namings;
        }
    };
    for (const std::string_view line : KXConfig::shareTitles) {
        check(line);
    }
    for (const std::string_view line : KXConfig::shareContents) {
        check(line);
    }
    EXPECT_GT(namings, 0);
}

} // namespace
} // namespace bingo::test
