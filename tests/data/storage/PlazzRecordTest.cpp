/*
 * Checks the per-level piece records: rebuilding the table from a JSON text of levels and counts,
 * and producing such a text from the records. A record holds one flag per piece and, beside the
 * flags, a count that can differ from them until the table is read again. Saving also hands the
 * text to a callback, and the fixture collects those texts to show when it ran.
 */
#include "data/storage/PlazzRecord.h"

#include "tests/data/storage/RecordFilesFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using Levels = std::vector<PlazzRecord::LevelPieces>;

// Counts the set flags, to compare with the separate nowGetPlazzCount.
int Collected(const PlazzRecord& record) {
    return static_cast<int>(std::ranges::count(record.plazzData, true));
}

class PlazzRecordTest : public RecordFilesFixture {
protected:
    PlazzRecordTest() {
        // The callback holds this, so it must not outlast the test; the base fixture's destructor
        // puts an empty one in its place.
        PlazzRecord::SetProgressMirror([this](const std::string& text) { mirrored_.push_back(text); });
    }

    // Pairs of a level and its number of pieces.
    const Levels levels_{{1, 6}, {3, 4}, {5, 2}};
    std::vector<std::string> mirrored_;
};

TEST_F(PlazzRecordTest, ARebuildMakesARecordPerNamedLevelAndRewritesTheTable) {
    PlazzRecord::CreateNewLine(9, 3); // replaced by the rebuild

    // Level 3 asks for 5 of its 4 pieces, so all 4 flags are set and it counts as finished; level
    // 1 gets 2 of 6. Level 7 has no entry in levels_ and makes no record.
    PlazzRecord::RestPlazzData(R"({"3": 5, "1": 2, "7": 1})", levels_);

    const auto full = PlazzRecord::GetRecoder(3);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->plazzCount, 4);
    EXPECT_EQ(Collected(*full), 4);
    EXPECT_EQ(full->nowGetPlazzCount, 5); // as given, above the pieces there are
    EXPECT_TRUE(full->isReward);
    const auto part = PlazzRecord::GetRecoder(1);
    ASSERT_TRUE(part);
    EXPECT_EQ(Collected(*part), 2);
    EXPECT_FALSE(part->isReward);
    EXPECT_FALSE(PlazzRecord::GetRecoder(5));
    EXPECT_FALSE(PlazzRecord::GetRecoder(9));
    EXPECT_EQ(PlazzRecord::GetAllFinishPlazzCount(), 1);
    EXPECT_TRUE(mirrored_.empty()); // the progress is not saved by a rebuild

    Restart();
    EXPECT_EQ(PlazzRecord::GetPlazzSyncData(), R"({"1":2, "3":4})"); // rows in table order, recounted
    EXPECT_EQ(PlazzRecord::GetRecoder(1)->plazzData, part->plazzData);
}

TEST_F(PlazzRecordTest, ARebuildFromAnUntrustedTextChangesNothingUnlessEveryCountIsSound) {
    PlazzRecord::CreateNewLine(3, 4)->UpdateLine(0, true, true);
    const Bytes before = FileBytes(PlazzRecord::dataBaseName);

    // The counts are all checked before anything changes: in the text with 1 and -2, the sound
    // entry for level 1 makes no record either. 3000000000 is a whole number, yet above the signed
    // 32-bit limit of 2147483647.
    for (const std::string_view text :
         {R"({"3": "2"})", R"({"3": 2.5})", R"({"3": -1})", R"({"1": 1, "3": -2})", R"({"3": 3000000000})",
          R"({"3": null})", R"({"3": [1]})", "[1]", "not json"}) {
        SCOPED_TRACE(text);
        console_.Clear();
        PlazzRecord::RestPlazzData(text, levels_);
        EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
        ASSERT_TRUE(PlazzRecord::GetRecoder(3));
        EXPECT_EQ(PlazzRecord::GetRecoder(3)->nowGetPlazzCount, 1);
        EXPECT_FALSE(PlazzRecord::GetRecoder(1));
        EXPECT_EQ(FileBytes(PlazzRecord::dataBaseName), before);
    }
    console_.Clear();
    PlazzRecord::RestPlazzData("", levels_);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(PlazzRecord::GetRecoder(3)->nowGetPlazzCount, 1);
}

TEST_F(PlazzRecordTest, SavingMirrorsTheSyncTextIntoTheProgress) {
    EXPECT_EQ(PlazzRecord::GetPlazzSyncData(), "");
    const auto record = PlazzRecord::CreateNewLine(3, 4);
    record->UpdateLine(0, true, false);
    record->UpdateLine(2, true, false);
    // Unsaved updates already count in the text, but they do not run the callback; the save below
    // does so once.
    EXPECT_EQ(PlazzRecord::GetPlazzSyncData(), R"({"3":2})");

    PlazzRecord::SaveData();

    EXPECT_THAT(mirrored_, ElementsAre(R"({"3":2})"));
}

TEST_F(PlazzRecordTest, WithTheTablesClosedNothingIsSavedOrMirrored) {
    const auto record = PlazzRecord::CreateNewLine(3, 4);
    db().Close();

    record->UpdateLine(1, true, true);
    PlazzRecord::SaveData();
    PlazzRecord::RestPlazzData(R"({"3": 1})", levels_);

    EXPECT_TRUE(mirrored_.empty());
    db().Init(kUserId);
    // CreateNewLine had already written the record without pieces. The update came after Close, so
    // the file still gives 0.
    EXPECT_EQ(PlazzRecord::GetRecoder(3)->nowGetPlazzCount, 0);
}

} // namespace
} // namespace bingo::test
