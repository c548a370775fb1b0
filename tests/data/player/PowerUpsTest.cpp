/*
 * Exercises the power-up counts, which live in three places: a tools document with default counts,
 * the JSON text in KXPlayer's power, and a counts map that KXDataManager builds from one of them
 * on the first read. Later reads and changes go to that map, so a test that alters the text after
 * a read must clear the map to see the new counts. A save writes the map back to power, raises
 * PlayerData's version and posts PlayerPowerDataChange, which the recorder receives when a frame
 * runs. The cases cover building, clamping, fallbacks and the order of the listed kinds.
 */
#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "framework/ProjectMessage.h"
#include "tests/data/player/InventoryFixture.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PowerUpsTest : public InventoryFixture {
protected:
    // The player's saved counts, as the next start would read them.
    static void SavePower(std::string power) {
        // Assigning the field directly bypasses KXDataManager, so a counts map that is already
        // built keeps its old values. Tests that have read a count before must also call
        // ClearnToolsCache.
        KXPlayer::i()->power = std::move(power);
        KXPlayer::Save(true);
    }
};

// With no saved text, the first count read builds the map from the document and writes it to
// power. That hidden save raises the profile's version by one, so the version has to be noted
// before any count is read.
TEST_F(PowerUpsTest, ANewPlayerStartsWithTheDocumentsCountsSavedAtOnce) {
    Listen({ProjectMessage::PlayerPowerDataChange});
    const std::int64_t version = PlayerData::i()->version;

    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 3);
    EXPECT_EQ(KXPlayer::i()->power, kDefaultPower);
    EXPECT_EQ(PlayerData::i()->version, version + 1) << "KXPlayer was saved";
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::AutoSelect1), 2);
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::BingoTool), 0) << "a power-up the map lacks";
    EXPECT_EQ(PlayerData::i()->version, version + 1) << "only the building read saves";
    RunFrames(1);
    // Posted messages reach the recorder when a frame runs. Three reads leave a single message,
    // because only the first one had to build and save the map.
    EXPECT_THAT(recorder_->posted,
                ElementsAre(BusRecorder::Posted{ProjectMessage::PlayerPowerDataChange, {}}));
}

// Once the player has a text, it alone decides the counts: AutoSelect1 reads 0 here although the
// document gives a new player 2. The total is 7 + 1 = 8.
TEST_F(PowerUpsTest, SavedCountsAreReadFromThePlayersText) {
    SavePower(R"({"CoinTool":7, "HitNumber":1})");
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 7);
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::HitNumber), 1);
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::AutoSelect1), 0) << "no document defaults are mixed in";
    EXPECT_EQ(KXDataManager::GetAllToolsCount(), 8);
}

// A count is held between 0 and the largest 32-bit value. 3 - 5 gives 0 rather than -2, and
// 2147483600 + 100 would be 2147483700, so it stops at 2147483647 instead of wrapping to a
// negative count.
TEST_F(PowerUpsTest, ChangedCountsNeverGoBelowZero) {
    struct Case {
        std::int32_t held;
        std::int32_t change;
        std::int32_t left;
    };
    for (const Case& sample :
         {Case{3, -5, 0}, Case{3, -3, 0}, Case{3, 2, 5}, Case{0, -1, 0}, Case{2147483600, 100, 2147483647}}) {
        // Each sample starts from its own text, so the map left by the previous sample has to go
        // first; otherwise the change would be applied to the old count.
        KXDataManager::ClearnToolsCache();
        SavePower(R"({"CoinTool":)" + std::to_string(sample.held) + "}");
        KXDataManager::ChangeToolsCount(ItemType::CoinTool, sample.change, true);
        EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), sample.left)
            << sample.held << " changed by " << sample.change;
        EXPECT_EQ(KXPlayer::i()->power, R"({"CoinTool":)" + std::to_string(sample.left) + "}");
    }
}

// The last argument of ChangeToolsCount decides whether the change is saved. The zero change asks
// for a save and still leaves the version alone, while the unsaved change of 4 shows in the map
// but not in the text until SaveToolsData writes the whole map.
TEST_F(PowerUpsTest, ChangesAreSavedOnlyWhenAskedAndAZeroChangeDoesNothing) {
    SavePower(R"({"CoinTool":3})");
    Listen({ProjectMessage::PlayerPowerDataChange});
    const std::int64_t version = PlayerData::i()->version;

    KXDataManager::ChangeToolsCount(ItemType::CoinTool, 0, true);
    KXDataManager::ChangeToolsCount(ItemType::DiamondTool, 4, false);
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::DiamondTool), 4);
    EXPECT_EQ(KXPlayer::i()->power, R"({"CoinTool":3})");
    EXPECT_EQ(PlayerData::i()->version, version);

    KXDataManager::SaveToolsData();
    EXPECT_EQ(KXPlayer::i()->power, R"({"CoinTool":3, "DiamondTool":4})");
    // Both changes and the save lie before this frame, and one message comes out: neither the zero
    // change nor the unsaved one posts anything.
    RunFrames(1);
    EXPECT_THAT(recorder_->posted,
                ElementsAre(BusRecorder::Posted{ProjectMessage::PlayerPowerDataChange, {}}));
}

// The samples are broken JSON, valid JSON that is no object, and an object whose count is not a
// number. In each case the whole text is given up for the document's counts, 3 CoinTool and 2
// AutoSelect1.
TEST_F(PowerUpsTest, UnreadableSavedCountsFallBackToTheDocumentsCounts) {
    for (const char* power : {"{broken", "[1, 2]", "null", "7", R"({"CoinTool":"many"})"}) {
        KXDataManager::ClearnToolsCache();
        SavePower(power);
        EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 3) << power;
        EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::AutoSelect1), 2) << power;
        KXDataManager::ChangeToolsCount(ItemType::CoinTool, 1, true);
        // The first saved change replaces the unreadable text with the full map, 3 + 1 = 4
        // CoinTool beside the document's other two entries, so a kind with a count of 0 is written
        // too.
        EXPECT_EQ(KXPlayer::i()->power, R"({"CoinTool":4, "DiamondTool":0, "AutoSelect1":2})") << power;
    }
}

// A text that is present but unreadable, with no document to fall back on, gives a map that exists
// and is empty. The next test has no text either and gets a null map, so callers must tell the two
// apart.
TEST_F(PowerUpsTest, UnreadableCountsFromTheServerWithoutADocumentLeaveAnEmptyMap) {
    RemoveToolsDocument();
    KXPlayer::ReInit(R"({"power":"{broken", "keyCount":5})");

    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 0);
    // The null check has to be fatal, since the next line dereferences the map.
    ASSERT_NE(KXDataManager::allToolsData(), nullptr);
    EXPECT_TRUE(KXDataManager::allToolsData()->empty());
    KXDataManager::ChangeToolsCount(ItemType::CoinTool, 2, true);
    EXPECT_EQ(KXPlayer::i()->power, R"({"CoinTool":2})");
}

// Each query must cope with the null map in its own way: counts read 0, the type list has no
// value, the held tools are empty and an entry is null. A later grant creates the map, so the 2
// CoinTool are neither lost nor left unsaved.
TEST_F(PowerUpsTest, WithoutTextOrDocumentTheMapIsAbsentYetAGrantIsKept) {
    RemoveToolsDocument();
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 0);
    EXPECT_EQ(KXDataManager::allToolsData(), nullptr);
    EXPECT_EQ(KXPlayer::i()->power, "") << "no text of an absent map is saved";
    EXPECT_FALSE(KXDataManager::GetAllToolsTypes().has_value());
    EXPECT_THAT(KXDataManager::GetPlayerHaveTools(), IsEmpty());
    EXPECT_EQ(KXDataManager::GetToolConfigDataByType(ItemType::CoinTool), nullptr);
    EXPECT_EQ(KXDataManager::GetToolsDescript(ItemType::CoinTool), "");

    KXDataManager::ChangeToolsCount(ItemType::CoinTool, 2, true);
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 2);
    EXPECT_EQ(KXPlayer::i()->power, R"({"CoinTool":2})");
}

TEST_F(PowerUpsTest, AllPowersAreTheFourGroupsInOrder) {
    EXPECT_THAT(KXDataManager::allPowers(),
                ElementsAre(ItemType::AutoSelect1, ItemType::CoinTool, ItemType::DiamondTool,
                            ItemType::SlotsTool, ItemType::AutoSelect2, ItemType::RapidyPower,
                            ItemType::DoubleXp, ItemType::DaudAnyOne, ItemType::DoubleAllWin,
                            ItemType::BingoTool, ItemType::PreventBadBingo, ItemType::HitNumber));
}

// The document lists HitNumber first and AutoSelect1 last, so the expected order can only come
// from the fixed one. DoubleXp has a count of 0: it stays among the known types but drops out of
// the held tools and of the items.
TEST_F(PowerUpsTest, ThePlayersPowerUpsComeInTheFixedOrderWhateverTheDocumentsOrder) {
    WriteToolsDocument(R"({"tools": {"HitNumber": {"defultcount": 1}, "Bogus": {"defultcount": 4},
        "DoubleXp": {"defultcount": 0}, "Box": {"defultcount": 1}, "CoinTool": {"defultcount": 2},
        "AutoSelect1": {"defultcount": 5}}})");

    EXPECT_THAT(KXDataManager::GetAllToolsTypes().value(),
                ElementsAre(ItemType::AutoSelect1, ItemType::CoinTool, ItemType::DoubleXp,
                            ItemType::HitNumber, ItemType::Box))
        << "names of no kind are skipped; kinds outside the groups come last";
    EXPECT_THAT(KXDataManager::GetPlayerHaveTools(),
                ElementsAre(ItemType::AutoSelect1, ItemType::CoinTool, ItemType::HitNumber, ItemType::Box));
    EXPECT_THAT(KXDataManager::ToToolsItems(),
                ElementsAre(ToolsItem(ItemType::AutoSelect1, 5), ToolsItem(ItemType::CoinTool, 2),
                            ToolsItem(ItemType::HitNumber, 1), ToolsItem(ItemType::Box, 1)));
    // AutoSelect1 5 + CoinTool 2 + DoubleXp 0 + HitNumber 1 = 8. The one Box is held and listed
    // but lies outside the groups, so it does not make the sum 9.
    EXPECT_EQ(KXDataManager::GetAllToolsCount(), 8) << "only the twelve group members are summed";
}

// DiamondTool shows that an entry with a count of 0 is still found. HitNumber has no entry in this
// document, which gives a null entry and an empty description.
TEST_F(PowerUpsTest, DescriptionsComeFromTheDocumentsEntries) {
    const JsonObject* entry = KXDataManager::GetToolConfigDataByType(ItemType::DiamondTool);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(MiniJsonExtensions::GetInt(entry, "defultcount"), 0);
    EXPECT_EQ(KXDataManager::GetToolsDescript(ItemType::CoinTool), "Coins on a cell");
    EXPECT_EQ(KXDataManager::GetToolConfigDataByType(ItemType::HitNumber), nullptr);
    EXPECT_EQ(KXDataManager::GetToolsDescript(ItemType::HitNumber), "");
}

TEST_F(PowerUpsTest, ANewCountsTextReplacesTheCountsInUse) {
    Listen({ProjectMessage::PlayerPowerDataChange});
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 3);

    // Setting the text must also replace the map built by the read above. If the old map stayed in
    // use, the SaveToolsData below would write its 3 CoinTool over the new 9.
    KXDataManager::playerGameToolsData(R"({"CoinTool":9})");
    EXPECT_EQ(KXDataManager::playerGameToolsData(), R"({"CoinTool":9})");
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 9);
    KXDataManager::SaveToolsData();
    EXPECT_EQ(KXPlayer::i()->power, R"({"CoinTool":9})") << "the old counts are not written back";
    Restart();
    EXPECT_EQ(KXPlayer::i()->power, R"({"CoinTool":9})") << "stored with a file write";
    RunFrames(1);
    EXPECT_EQ(recorder_->posted.size(), 3U) << "the new player's counts, the new text and the save";

    // Here the field changes behind the manager's back. The map with 9 has outlived both Restart
    // and this assignment, and the new text counts only after the cache is cleared.
    KXPlayer::i()->power = R"({"CoinTool":1})";
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 9) << "the map is kept until cleared";
    KXDataManager::ClearnToolsCache();
    EXPECT_EQ(KXDataManager::GetToolsCount(ItemType::CoinTool), 1);
}

} // namespace
} // namespace bingo::test
