/*
 * Checks how task records are kept as one JSON list in the player's taskData text. Adding,
 * starting, advancing and finishing change the records in memory, and the text follows only when a
 * call asks for a save. Lookups by kind use the list in memory, which is built from the text after
 * a restart.
 */
#include "data/player/GameTaskRecord.h"

#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "framework/SampleDataKey.h"
#include "platform/core/WallClock.h"
#include "tests/data/player/PlayerDocumentsFixture.h"
#include "toolkit/base/JsonError.h"

#include <memory>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using GameTaskRecordTest = PlayerDocumentsFixture;

TEST_F(GameTaskRecordTest, AnEmptyTaskTextGivesNoRecords) {
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Achiever), nullptr);
    // A null record leaves the text empty even though a save is asked for.
    GameTaskRecord::AddRecoder(nullptr, true);
    EXPECT_EQ(KXPlayer::i()->taskData, "");
}

TEST_F(GameTaskRecordTest, RecordsAreSavedTogetherIntoTheProgress) {
    const auto master = std::make_shared<GameTaskRecord>(3, GameTaskType::Master);
    GameTaskRecord::AddRecoder(master, false);
    GameTaskRecord::AddRecoder(std::make_shared<GameTaskRecord>(4, GameTaskType::Fortunate), false);
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Master), master);
    EXPECT_EQ(KXPlayer::i()->taskData, "") << "nothing saved yet";

    const std::int64_t version = PlayerData::i()->version;
    master->StartDo(false);
    master->UpdateProgress(2, false);
    // The clock moves on before Finish, so the two times differ; the 500 milliseconds appear as
    // ".5" in the saved text.
    plat::WallClock::SetFixedNow(plat::LocalDateTime{2019, 7, 26, 8, 0, 0, 500}.ToTicks());
    master->Finish(true);

    // Saving one record writes the whole list. The second record was never started, so both of its
    // times stay at year 1.
    EXPECT_EQ(
        KXPlayer::i()->taskData,
        R"([{"taskIndex":3,"taskType":1,"startTime":"2019-07-25T10:30:00","finishTime":"2019-07-26T08:00:00.5",)"
        R"("progress":2,"taskState":2,"taskData":""},)"
        R"({"taskIndex":4,"taskType":4,"startTime":"0001-01-01T00:00:00","finishTime":"0001-01-01T00:00:00",)"
        R"("progress":0,"taskState":0,"taskData":""}])");
    EXPECT_EQ(PlayerData::i()->version, version + 1);
    EXPECT_EQ(Stored(SampleDataKey::KXPlayerDatakey), KXPlayer::ToJson());

    Restart();
    const auto reloaded = GameTaskRecord::GetRecoder(GameTaskType::Master);
    ASSERT_NE(reloaded, nullptr);
    // The restart drops the list in memory, so the record is a new object with equal values.
    EXPECT_NE(reloaded, master);
    EXPECT_EQ(*reloaded, *master);
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Fortunate)->taskIndex, 4);
}

TEST_F(GameTaskRecordTest, StartingAgainResetsTheProgress) {
    const auto record = std::make_shared<GameTaskRecord>(1, GameTaskType::Hardworker);
    GameTaskRecord::AddRecoder(record, false);
    record->UpdateProgress(5, false);
    record->StartDo(false);
    EXPECT_EQ(record->progress, 0);
    EXPECT_EQ(record->taskState, GameTaskState::InProgress);
    EXPECT_EQ(record->startTime, kNow);
}

TEST_F(GameTaskRecordTest, TheFirstRecordOfAKindIsFound) {
    // A kind may be written by name; the earlier entry, index 7, is returned.
    KXPlayer::i()->taskData = R"([{"taskIndex":7,"taskType":"Racewinner"},{"taskIndex":8,"taskType":2}])";
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Racewinner)->taskIndex, 7);
}

TEST_F(GameTaskRecordTest, ADamagedTaskTextFailsWithoutKeepingAnEmptyList) {
    KXPlayer::i()->taskData = R"([{"taskIndex":1,"startTime":"soon"}])";
    EXPECT_THROW(static_cast<void>(GameTaskRecord::GetRecoder(GameTaskType::Achiever)), JsonError);
    // The entry has no taskType and is still found as Achiever. An empty list kept from the failed
    // parse would give null here.
    KXPlayer::i()->taskData = R"([{"taskIndex":1}])";
    EXPECT_NE(GameTaskRecord::GetRecoder(GameTaskType::Achiever), nullptr);
}

} // namespace
} // namespace bingo::test
