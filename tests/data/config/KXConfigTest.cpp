/*
 * Tests KXConfig against a JSON document placed in a temporary streaming-assets folder. Each test
 * writes, copies or deletes GameData/KXConfig.json there, reads it through the shared
 * KXConfig::i() or a fresh KXConfig::Load(), then checks the three reward lists and the captured
 * console errors. The asset path, the world and the loaded resources outlive a single test, so the
 * fixture resets them at the end, and a test that changes the document unloads resources before it
 * reads again.
 */
#include "data/config/KXConfig.h"

#include "framework/AppConfigs.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// A packaged assets folder of its own holding, when asked, a tuning document.
class KXConfigTest : public ::testing::Test {
protected:
    // The folder is a member, so it is already constructed when the body runs and its path can be
    // handed out. The redirect has to come before the first config read.
    KXConfigTest() {
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        AppConfigs::logLevel = MyLogLevel::Log;
    }
    // Members are destroyed after this body, so the asset path stops pointing at the temporary
    // folder while that folder still exists.
    ~KXConfigTest() override {
        plat::World::Instance().Reset();
        plat::Resources::UnloadUnusedAssets();
        plat::AppPaths::Reset();
    }

    [[nodiscard]] std::filesystem::path DocumentFile() const {
        return assets_.Path() / "GameData" / "KXConfig.json";
    }

    // ASSERT_TRUE returns from the function it stands in, so a failure here ends this helper and
    // is recorded, but the calling test goes on.
    void WriteDocument(std::string_view text) const {
        ASSERT_TRUE(plat::FileSystem::CreateDirectories(DocumentFile().parent_path()).IsOk());
        ASSERT_TRUE(plat::FileSystem::WriteAtomically(DocumentFile(), text).IsOk());
    }

    // Works on a copy, so a test can delete or overwrite the document without touching the one in
    // the source tree.
    void CopyAuthoredDocument() const {
        const auto authored = plat::FileSystem::ReadAllText(std::filesystem::path(BINGO_SOURCE_ASSETS) /
                                                            "GameData" / "KXConfig.json");
        ASSERT_TRUE(authored.has_value());
        WriteDocument(*authored);
    }

    plat::test::TemporaryDirectory assets_;
    plat::ConsoleCapture console_;
};

TEST_F(KXConfigTest, AuthoredDocumentIsLoadedOnceWithItsLists) {
    CopyAuthoredDocument();
    const KXConfig& config = KXConfig::i();

    ASSERT_EQ(config.bingoRankRewards.size(), 3U);
    EXPECT_EQ(config.bingoRankRewards[0],
              (std::vector<ToolsItem>{{ItemType::Diamond, 3}, {ItemType::Coin, 1500}}));
    ASSERT_EQ(config.openBoxRewards.size(), 5U);
    EXPECT_EQ(config.openBoxRewards[0].type.Value(), "Coin");
    EXPECT_FLOAT_EQ(config.openBoxRewards[0].prob, 40.0F);
    EXPECT_EQ(config.openBoxRewards[0].countMin, 200);
    EXPECT_EQ(config.openBoxRewards[0].countMax, 800);
    EXPECT_EQ(config.shareRewards, (std::vector<ToolsItem>{{ItemType::Coin, 500}, {ItemType::Power, 1}}));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);

    // Later reads neither load again nor see the document change.
    ASSERT_TRUE(plat::FileSystem::DeleteFile(DocumentFile()).IsOk());
    // With the file deleted and resources unloaded, a second load would have nothing to read. The
    // same address and the same three rows therefore show that the first instance was kept.
    plat::Resources::UnloadUnusedAssets();
    EXPECT_EQ(&KXConfig::i(), &config);
    EXPECT_EQ(KXConfig::i().bingoRankRewards.size(), 3U);
}

// Each rank row pays gems, then coins; the box offers only the kinds an opened box applies, each with a
// usable weight and count range.
TEST_F(KXConfigTest, AuthoredRewardListsHaveTheShapesTheSummaryPays) {
    CopyAuthoredDocument();
    const KXConfig config = KXConfig::Load();

    ASSERT_EQ(config.bingoRankRewards.size(), 3U);
    for (const std::vector<ToolsItem>& row : config.bingoRankRewards) {
        ASSERT_EQ(row.size(), 2U);
        EXPECT_EQ(row[0].type.Value(), "Diamond");
        EXPECT_EQ(row[1].type.Value(), "Coin");
        EXPECT_GT(row[0].count, 0);
        EXPECT_GT(row[1].count, 0);
    }
    const std::set<std::string> applied{"Coin", "Diamond", "Xp", "Card", "Power"};
    ASSERT_FALSE(config.openBoxRewards.empty());
    for (const ToolsItemPro& row : config.openBoxRewards) {
        SCOPED_TRACE(row.type.ValueOr("(null)"));
        EXPECT_TRUE(applied.contains(row.type.ValueOr(""))) << "a box reward nothing applies";
        EXPECT_GT(row.prob, 0.0F);
        EXPECT_GT(row.countMin, 0);
        // Equal bounds are allowed and stand for a fixed count.
        EXPECT_LE(row.countMin, row.countMax);
    }
}

TEST_F(KXConfigTest, UnusableDocumentsGiveEmptyListsAndAnError) {
    struct Case {
        const char* description;
        const char* document; // nullptr: no file
        // Only a part of the expected error text, matched by Contains.
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "is missing"},
        {"empty", "", "is empty"},
        {"blank", "  \n", "is empty"},
        {"null", "null", "is empty"},
        {"malformed", R"({"bingoRankRewards": [)", "cannot be read"},
        {"not an object", "[1, 2]", "cannot be read"},
        {"a list of the wrong form", R"({"shareRewards": {"type": "Coin"}})", "cannot be read"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // Three cases in a row expect "is empty", so an error left over from the case before would
        // satisfy the next one.
        console_.Clear();
        if (testCase.document != nullptr) {
            WriteDocument(testCase.document);
        } else {
            // The first case gets here before any document was written, so DeleteFile has to
            // report success for an absent file too.
            ASSERT_TRUE(plat::FileSystem::DeleteFile(DocumentFile()).IsOk());
        }
        // Keeps Load from being served the document of the previous case.
        plat::Resources::UnloadUnusedAssets();

        const KXConfig config = KXConfig::Load();
        EXPECT_TRUE(config.bingoRankRewards.empty());
        EXPECT_TRUE(config.openBoxRewards.empty());
        EXPECT_TRUE(config.shareRewards.empty());
        EXPECT_TRUE(console_.Contains(plat::LogType::Error, testCase.logged));
    }
}

TEST_F(KXConfigTest, MissingKeysLeaveTheirListsEmpty) {
    WriteDocument(R"({"shareRewards": [{"type": "Key", "count": 2}], "comment": "ignored"})");
    const KXConfig config = KXConfig::Load();
    EXPECT_EQ(config.shareRewards, (std::vector<ToolsItem>{{ItemType::Key, 2}}));
    EXPECT_TRUE(config.bingoRankRewards.empty());
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
}

} // namespace
} // namespace bingo::test
