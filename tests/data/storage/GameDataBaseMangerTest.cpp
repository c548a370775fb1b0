/*
 * Exercises the manager that keeps lists of records per user, one file to a table, both directly
 * and through the static helpers of two record types. A table stays in memory once read and its
 * readers share that list; a save flag or a save call brings changes to disk. Many tests therefore
 * change something, restart and read again, since a read without the restart would show the copy
 * in memory. Init has to come before any of this, and Close before the Init of another user.
 */
#include "data/storage/GameDataBaseManger.h"

#include "data/storage/PlayerEventRcord.h"
#include "data/storage/SendGiftRecord.h"
#include "framework/AppConst.h"
#include "tests/data/storage/RecordFilesFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using PlayerEvent = PlayerEventRcord::PlayerEvent;
using Events = RecordListPtr<PlayerEventRcord>;

constexpr std::string_view kTable = PlayerEventRcord::dataBaseName;

// Builds a record by hand, for inserts that go straight to the manager instead of through
// InserData.
std::shared_ptr<PlayerEventRcord> Event(PlayerEvent kind, std::string data) {
    auto event = std::make_shared<PlayerEventRcord>();
    event->eventType = kind;
    event->data = std::move(data);
    return event;
}

// A null list gives no texts, the same as an empty one, so tests that care about the difference
// look at the pointer itself.
std::vector<std::string> DataOf(const Events& events) {
    std::vector<std::string> data;
    if (events) {
        for (const auto& event : *events) {
            data.push_back(event->data);
        }
    }
    return data;
}

class GameDataBaseMangerTest : public RecordFilesFixture {};

TEST_F(GameDataBaseMangerTest, TablesLiveUnderTheUsersFolder) {
    EXPECT_EQ(GameDataBaseManger::DataBaseDir(), AppConst::DataDir() + "DataBase/");
    EXPECT_EQ(db().dataBaseFileDir(), GameDataBaseManger::DataBaseDir() + "player-1/");
    // The file name is the table name with 1 appended.
    EXPECT_EQ(TablePath("BingoPlazzRecord"), fs::path(db().dataBaseFileDir() + "BingoPlazzRecord1"));
    EXPECT_TRUE(fs::is_directory(db().dataBaseFileDir()));
}

TEST_F(GameDataBaseMangerTest, OpeningRemovesTheTemporaryFilesOfSavesCutShort) {
    WriteFile(kTable, Text("kept"));
    // It lies in the table's own folder and differs by the leading dot and the .tmp- part, so the
    // clean-up has to tell the two apart by name.
    const fs::path leftOver = TablePath(kTable).parent_path() / ".PlayerEventRcord1.tmp-Ab12Cd";
    ASSERT_TRUE(plat::FileSystem::WriteAtomically(leftOver, "half a save"));

    Restart();
    EXPECT_FALSE(plat::FileSystem::FileExists(leftOver));
    EXPECT_TRUE(plat::FileSystem::FileExists(TablePath(kTable)));
}

TEST_F(GameDataBaseMangerTest, BeforeInitAndAfterCloseNothingIsReadOrWritten) {
    db().InsertData(kTable, Event(PlayerEvent::LikeFriend, "a"), true);
    db().Close();
    ASSERT_FALSE(db().isInited());

    EXPECT_FALSE(db().ReadData<PlayerEventRcord>(kTable));
    db().InsertData(kTable, Event(PlayerEvent::LikeFriend, "b"), true);
    db().SaveData<PlayerEventRcord>(kTable);
    db().DeleteData<PlayerEventRcord>(kTable, nullptr, true);
    db().CleranDB(kTable);
    PlayerEventRcord::Delete(0, PlayerEvent::None);

    // Exactly one record is on disk: 20 bytes of time text, 1 byte, and 3 bytes for "a" make 24.
    // Another insert or an emptied table would change that size.
    EXPECT_EQ(FileBytes(kTable).size(), StartTime().size() + 1 + Text("a").size());
    db().Init(kUserId);
    EXPECT_THAT(DataOf(db().ReadData<PlayerEventRcord>(kTable)), ElementsAre("a"));
}

TEST_F(GameDataBaseMangerTest, InitRefusesUnsafeIdsAndKeepsTheFirstUser) {
    db().Close();
    for (const std::string_view id : {"", ".", "..", "a/b", "../up", "a\\b"}) {
        SCOPED_TRACE(id);
        console_.Clear();
        db().Init(id);
        EXPECT_FALSE(db().isInited());
        EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
    }
    // Seen from the DataBase folder, "../up" would lead to a folder beside it.
    EXPECT_FALSE(fs::exists(dataRoot_.Path() / "up"));

    db().Init("first");
    // With a user open, Init keeps that user and makes no folder for the new one; a switch needs
    // Close first.
    db().Init("second");
    EXPECT_EQ(db().nowUserId(), "first");
    EXPECT_FALSE(fs::exists(GameDataBaseManger::DataBaseDir() + "second"));
}

TEST_F(GameDataBaseMangerTest, AnInsertWithoutSaveStaysInMemoryUntilTheTableIsSaved) {
    db().InsertData(kTable, Event(PlayerEvent::LikeFriend, "a"), false);
    const Events first = db().ReadData<PlayerEventRcord>(kTable);
    // A save is what creates the file, so its absence shows that the insert wrote nothing.
    EXPECT_FALSE(fs::exists(TablePath(kTable)));
    EXPECT_EQ(db().ReadData<PlayerEventRcord>(kTable), first); // the same list every time

    db().SaveData<PlayerEventRcord>(kTable);
    Restart();
    EXPECT_THAT(DataOf(db().ReadData<PlayerEventRcord>(kTable)), ElementsAre("a"));
}

TEST_F(GameDataBaseMangerTest, ARewriteOfATableNotYetReadKeepsWhatIsOnDisk) {
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "on disk", true);
    Restart();

    // The new run has not loaded the table yet. Save has to read the file before it writes, or it
    // would replace the record with an empty list.
    PlayerEventRcord::Save();

    Restart();
    EXPECT_THAT(DataOf(db().ReadData<PlayerEventRcord>(kTable)), ElementsAre("on disk"));
}

TEST_F(GameDataBaseMangerTest, AMissingTableSavesEmptyAndAnEmptyFileReadsAsNothing) {
    db().SaveData<PlayerEventRcord>(kTable);
    EXPECT_TRUE(fs::exists(TablePath(kTable)));
    // This table's file consists of its lines alone, so no records means zero bytes, and that
    // reads back as null.
    EXPECT_TRUE(FileBytes(kTable).empty());
    EXPECT_FALSE(db().ReadData<PlayerEventRcord>(kTable));
    EXPECT_FALSE(PlayerEventRcord::GetEventsByType(PlayerEvent::LikeFriend));

    SendGiftRecord::Save(); // a head alone
    // The gift table starts with a four-byte number, 0 here, so its file is not empty and reads as
    // a list without records.
    EXPECT_EQ(FileBytes(SendGiftRecord::dataBaseName), Int(0));
    const auto gifts = SendGiftRecord::GetAllRecords();
    ASSERT_TRUE(gifts);
    EXPECT_TRUE(gifts->empty());
}

TEST_F(GameDataBaseMangerTest, AFilteredReadGivesANewListOfTheAcceptedRecords) {
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "a", false);
    PlayerEventRcord::InserData(PlayerEvent::RequestAddFriend, "b", false);
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "c", false);
    const Events table = db().ReadData<PlayerEventRcord>(kTable);

    const Events likes = PlayerEventRcord::GetEventsByType(PlayerEvent::LikeFriend);

    EXPECT_THAT(DataOf(likes), ElementsAre("a", "c"));
    // Because the lists differ but the records do not, a change to a record also shows in the
    // table, while adding to or removing from the filtered list does not.
    EXPECT_NE(likes, table);
    EXPECT_EQ(likes->front(), table->front()); // the records themselves are shared
    // A filter without a target accepts everything, and the table's own list comes back instead of
    // a copy.
    EXPECT_EQ(db().ReadData<PlayerEventRcord>(kTable, GameDataBaseManger::RecordFilter<PlayerEventRcord>{}),
              table);
}

TEST_F(GameDataBaseMangerTest, DeletingOldEventsKeepsRecentOnesAndOtherKinds) {
    // Records take their time from the clock when they are inserted, so it is moved before each
    // group.
    SetNow(kStartTicks - 3 * kDay);
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "old like", true);
    PlayerEventRcord::InserData(PlayerEvent::RequestAddFriend, "old request", true);
    SetNow(kStartTicks - 2 * kDay);
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "two days", true);
    SetNow(kStartTicks);
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "new like", true);

    // The limit is strict: at 3 days the old like goes, at exactly 2 days the other one stays. The
    // old request is of another kind and is left alone.
    PlayerEventRcord::Delete(2, PlayerEvent::LikeFriend);
    Restart();
    EXPECT_THAT(DataOf(db().ReadData<PlayerEventRcord>(kTable)),
                ElementsAre("old request", "two days", "new like"));

    // None matches every kind here. Ages of 3 and 2 days are both over 1, so just the event of age
    // 0 stays.
    PlayerEventRcord::Delete(1, PlayerEvent::None);
    Restart();
    EXPECT_THAT(DataOf(db().ReadData<PlayerEventRcord>(kTable)), ElementsAre("new like"));
}

TEST_F(GameDataBaseMangerTest, DeleteDataWithoutAFilterEmptiesTheTable) {
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "a", true);

    // A null filter matches all records. Without the save flag the file keeps its old bytes.
    db().DeleteData<PlayerEventRcord>(kTable, nullptr, false);
    EXPECT_FALSE(FileBytes(kTable).empty());
    db().DeleteData<PlayerEventRcord>(kTable, nullptr, true); // empty already: nothing, not even a save
    EXPECT_FALSE(FileBytes(kTable).empty());
    // Unlike the delete above, Save writes the table even when it has no records.
    PlayerEventRcord::Save();
    EXPECT_TRUE(FileBytes(kTable).empty());
}

TEST_F(GameDataBaseMangerTest, ClearingATableForgetsItAndDeletesItsFile) {
    SendGiftRecord::Intert("g", ItemType::Coin, 1, "", true);
    const auto before = SendGiftRecord::GetAllRecords();

    // Both the list in memory and the file go, so the next read finds nothing and gives null.
    SendGiftRecord::Clearn();

    EXPECT_FALSE(fs::exists(TablePath(SendGiftRecord::dataBaseName)));
    EXPECT_FALSE(SendGiftRecord::GetAllRecords());
    EXPECT_EQ(before->size(), 1U); // a holder keeps its list
}

TEST_F(GameDataBaseMangerTest, ClearnWipesEveryUserAndRemakesTheCurrentFolder) {
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "a", true);
    fs::create_directories(GameDataBaseManger::DataBaseDir() + "other-user");

    // Removes the folders of all users, then makes the open user's again so that later saves have
    // a place to go.
    db().Clearn();

    EXPECT_FALSE(fs::exists(GameDataBaseManger::DataBaseDir() + "other-user"));
    EXPECT_TRUE(fs::is_directory(db().dataBaseFileDir()));
    EXPECT_TRUE(fs::is_empty(db().dataBaseFileDir()));
    EXPECT_FALSE(db().ReadData<PlayerEventRcord>(kTable));
}

TEST_F(GameDataBaseMangerTest, EachUserHasTablesOfTheirOwn) {
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "mine", true);
    db().Close();
    db().Init("player-2");

    EXPECT_FALSE(PlayerEventRcord::GetEventsByType(PlayerEvent::LikeFriend));
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "theirs", true);

    // Restart opens kUserId again, so this is also the switch back to the first user.
    Restart();
    EXPECT_THAT(DataOf(PlayerEventRcord::GetEventsByType(PlayerEvent::LikeFriend)), ElementsAre("mine"));
}

} // namespace
} // namespace bingo::test
