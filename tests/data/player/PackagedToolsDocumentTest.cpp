/*
 * Checks the real tools document from the source tree against the list of power-ups in the code,
 * so the two cannot drift apart unnoticed. Each power-up in the code must have an entry with a
 * start count and a description.
 */
#include "data/common/ItemType.h"
#include "data/player/KXDataManager.h"
#include "platform/io/AppPaths.h"
#include "tests/data/player/PlayerDocumentsFixture.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <filesystem>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Not;

// The assets folder of the source tree.
std::filesystem::path SourceAssets() {
    return BINGO_SOURCE_ASSETS;
}

// The tools document packaged with the game.
class PackagedToolsDocumentTest : public PlayerDocumentsFixture {
protected:
    // The path is set before the test body first asks for the tools.
    PackagedToolsDocumentTest() { plat::AppPaths::SetStreamingAssetsPath(SourceAssets()); }
};

TEST_F(PackagedToolsDocumentTest, ListsTheTwelveGroupPowerUpsWithStartCountsAndDescriptions) {
    // The next line dereferences the optional, so the test must stop here if it is empty.
    ASSERT_TRUE(KXDataManager::GetAllToolsTypes().has_value());
    // The order must match too, not just the set of kinds.
    EXPECT_THAT(*KXDataManager::GetAllToolsTypes(), ElementsAreArray(KXDataManager::allPowers()));
    for (const ItemType type : KXDataManager::allPowers()) {
        const JsonObject* entry = KXDataManager::GetToolConfigDataByType(type);
        ASSERT_NE(entry, nullptr) << EnumToText(type);
        EXPECT_THAT(MiniJsonExtensions::GetInt(entry, "defultcount"), Ge(0)) << EnumToText(type);
        EXPECT_THAT(KXDataManager::GetToolsDescript(type), Not(IsEmpty())) << EnumToText(type);
    }
    // Single counts may be 0, but their total may not.
    EXPECT_THAT(KXDataManager::GetAllToolsCount(), Ge(1)) << "a new player starts with some power-ups";
}

} // namespace
} // namespace bingo::test
