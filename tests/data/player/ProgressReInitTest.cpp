/*
 * Checks that replacing the whole progress through KXPlayer::ReInit also replaces what was derived
 * from it: the card album, the task records and the puzzle table. The first two tests feed ReInit
 * a JSON text and read the derived objects back. The last goes the other way, from a puzzle table
 * change through the mirror callback into KXPlayer and the store.
 */
#include "data/player/GameTaskRecord.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXPlayer.h"
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlazzRecord.h"
#include "tests/data/player/PackagedTablesFixture.h"

#include <memory>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class ProgressReInitTest : public PackagedTablesFixture {
protected:
    ProgressReInitTest() { GameDataBaseManger::instance().Init(kUserId); }
    // This body runs before the base fixture drops the documents. The mirror is shared state that
    // would otherwise stay set for the next test, so it is emptied before the database closes.
    ~ProgressReInitTest() override {
        PlazzRecord::SetProgressMirror({});
        GameDataBaseManger::instance().Close();
    }
};

TEST_F(ProgressReInitTest, TheAlbumAndTasksOfTheReplacedProgressAreDropped) {
    KXCardCollectData::i()->ChangeCardCount(1, 0, 1, false);
    GameTaskRecord::AddRecoder(std::make_shared<GameTaskRecord>(3, GameTaskType::Master), false);

    // The album and the tasks are JSON texts inside the JSON, hence the double escaping. The local
    // state above differs from them on purpose: card 0 against card 1, and a Master task against
    // type 3, which is read back as Hardworker.
    KXPlayer::ReInit(R"({"cardCollectData":"{\"levelDatas\":[{\"level\":1,\"cardCounds\":[0,5,0]}]}",)"
                     R"("taskData":"[{\"taskIndex\":9,\"taskType\":3}]"})");
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(1, 0), 0);
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(1, 1), 5);
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Master), nullptr);
    EXPECT_EQ(GameTaskRecord::GetRecoder(GameTaskType::Hardworker)->taskIndex, 9);

    // Saving would expose an old album still in use, because its counts would overwrite the text
    // that ReInit has just brought.
    KXCardCollectData::Save();
    EXPECT_NE(KXPlayer::i()->cardCollectData.find("[0,5,0]"), std::string::npos)
        << "saving the album keeps the server's copies: " << KXPlayer::i()->cardCollectData;
}

// The text maps a room to its number of pieces. Room 1 with 2 pieces is unfinished, while 9 pieces
// are enough to mark room 2 as rewarded.
TEST_F(ProgressReInitTest, ThePuzzleTableIsRebuiltFromTheNewPieces) {
    KXPlayer::ReInit(R"({"plazzData":"{\"1\":2, \"2\":9}"})");
    const auto roomOne = PlazzRecord::GetRecoder(1);
    ASSERT_NE(roomOne, nullptr);
    EXPECT_EQ(roomOne->plazzCount, kRoomOneMapCount);
    EXPECT_EQ(roomOne->nowGetPlazzCount, 2);
    EXPECT_FALSE(roomOne->isReward);
    ASSERT_NE(PlazzRecord::GetRecoder(2), nullptr);
    EXPECT_TRUE(PlazzRecord::GetRecoder(2)->isReward);
}

TEST_F(ProgressReInitTest, SavingThePuzzleTableMirrorsItIntoTheSavedProgress) {
    // The mirror has to be set before the line is updated, as it carries the table's text into
    // KXPlayer.
    PlazzRecord::SetProgressMirror(PlazzRecord::ProgressMirror(&KXPlayer::OnPlazzDataSaved));
    const auto line = PlazzRecord::CreateNewLine(2, kRoomTwoMapCount);
    line->UpdateLine(4, true, true);
    EXPECT_EQ(KXPlayer::i()->plazzData, PlazzRecord::GetPlazzSyncData());
    // The number is a count of pieces: one update of a new line gives 1, whatever the 4 passed to
    // it.
    EXPECT_EQ(KXPlayer::i()->plazzData, R"({"2":1})");
    EXPECT_EQ(Stored(SampleDataKey::KXPlayerDatakey), KXPlayer::ToJson());
}

} // namespace
} // namespace bingo::test
