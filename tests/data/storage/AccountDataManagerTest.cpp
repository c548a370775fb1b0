/*
 * Runs the account store through its public calls: setting and getting each type, saving, closing,
 * deleting and expiry. Most tests follow one pattern: change the store, call Restart to drop
 * memory and read the file again, then check what survived. A change lives in memory until a call
 * saves it, and that save writes everything pending. The store is static, so the fixture closes it
 * after each test.
 */
#include "tests/data/storage/AccountStoreFixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Store = AccountDataManager;
using Bytes = std::vector<std::uint8_t>;

class AccountDataManagerTest : public AccountStoreFixture {};

// The int is 2^32 + 1: the store keeps the full 64 bits, which GetLong returns, while GetInt gives
// only the low 32 bits, 1. Both setters therefore store the same type, and either getter can read
// it.
TEST_F(AccountDataManagerTest, EveryTypeSurvivesARestart) {
    Open();
    Store::SetLong("long", -7'000'000'000, false);
    Store::SetInt("int", 4'294'967'297, false);
    Store::SetDouble("double", 0.1, false);
    Store::SetFloat("float", 1.5F, false);
    Store::SetString("text", "d\xC3\xA9j\xC3\xA0", false);
    Store::SetBytes("bytes", Bytes{0, 1, 255}, true);

    Restart();

    EXPECT_EQ(Store::GetLong("long", 0), -7'000'000'000);
    EXPECT_EQ(Store::GetInt("int", 0), 1);
    EXPECT_EQ(Store::GetLong("int", 0), 4'294'967'297);
    EXPECT_EQ(Store::GetDouble("double", 0), 0.1);
    EXPECT_EQ(Store::GetFloat("float", 0), 1.5F);
    EXPECT_EQ(Store::GetString("text", ""), "d\xC3\xA9j\xC3\xA0");
    EXPECT_EQ(Store::GetBytes("bytes", std::nullopt), (Bytes{0, 1, 255}));
    EXPECT_TRUE(Store::HasKey("bytes"));
    EXPECT_FALSE(Store::HasKey("missing"));
    EXPECT_EQ(Store::GetLong("missing", 42), 42);
    EXPECT_EQ(Store::GetBytes("missing", Bytes{9}), Bytes{9});
}

// Two sets are logged, not three, because the empty key returns before the check for an open
// account. A key counts as out of time when no account is open. Saving, deleting and closing must
// do nothing and, above all, not create the data folder.
TEST_F(AccountDataManagerTest, WithNoAccountOpenSetsAreDroppedAndReadsGiveDefaults) {
    Store::SetLong("a", 1, true);
    Store::SetString("b", "x", false);
    Store::SetLong("", 1, false); // an empty key is ignored before anything else

    EXPECT_EQ(console_.Count(plat::LogType::Exception), 2U);
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "AccountDataManager not init"));
    EXPECT_FALSE(Store::isInit());
    EXPECT_EQ(Store::GetLong("a", 5), 5);
    EXPECT_EQ(Store::GetString("b", "d"), "d");
    EXPECT_FALSE(Store::HasKey("a"));
    EXPECT_TRUE(Store::CheckIsOutTime("a", 1, true, true));
    Store::SaveData();
    Store::DeleteKey("a", true);
    Store::Close(true);
    EXPECT_FALSE(std::filesystem::exists(Store::accountDataDir()));
}

// A fresh account gets a file of no length, unlike the four zero bytes of a saved empty store;
// both open as empty. A second Init is ignored until Close, so it must not even make a folder for
// the other account.
TEST_F(AccountDataManagerTest, InitMakesTheFolderAndAnEmptyFileAndKeepsTheFirstAccountOpen) {
    Open("first");
    EXPECT_TRUE(Store::isInit());
    EXPECT_TRUE(plat::FileSystem::FileExists(FilePath("first")));
    EXPECT_EQ(plat::FileSystem::FileSize(FilePath("first")), 0U);
    Store::SetLong("k", 1, true);

    Open("second");

    EXPECT_FALSE(std::filesystem::exists(FilePath("second").parent_path()));
    EXPECT_EQ(Store::GetLong("k", 0), 1);
}

// The leftover carries the data file's name with a temporary suffix. The account is closed first
// because the cleaning happens when Init opens it, and the real file must come through untouched.
TEST_F(AccountDataManagerTest, OpeningRemovesTheTemporaryFilesOfSavesCutShort) {
    Open();
    Store::SetLong("k", 1, true);
    Store::Close(true);
    const std::filesystem::path leftOver = FilePath().parent_path() / ".gameData.gb.tmp-Ab12Cd";
    ASSERT_TRUE(plat::FileSystem::WriteAtomically(leftOver, "half a save"));

    Open();
    EXPECT_FALSE(plat::FileSystem::FileExists(leftOver));
    EXPECT_EQ(Store::GetLong("k", 0), 1);
}

TEST_F(AccountDataManagerTest, AFileNameGivenToInitReplacesTheDefault) {
    Store::Init(kUserId, "other.gb");
    Store::SetLong("k", 1, true);
    // FilePath builds on the constant default name, not on the name given to Init, so it stands
    // here for the file that must not appear.
    EXPECT_TRUE(plat::FileSystem::FileExists(FilePath().parent_path() / "other.gb"));
    EXPECT_FALSE(plat::FileSystem::FileExists(FilePath()));
    Store::Close(false);
    Store::Init(kUserId, "gameData.gb"); // restore the name for the tests that follow in this process
}

// Such a value hides the caller's default while the account is open, but is not written. The file
// holds a count of zero, and after a restart the getters give their defaults again.
TEST_F(AccountDataManagerTest, AnEmptyTextOrNoArrayIsKeptInMemoryOnly) {
    Open();
    Store::SetString("text", "", true);
    Store::SetBytes("bytes", std::nullopt, true);
    EXPECT_EQ(Store::GetString("text", "default"), "");
    EXPECT_EQ(Store::GetBytes("bytes", Bytes{1}), std::nullopt);
    EXPECT_EQ(FileBytes(), (Bytes{0, 0, 0, 0}));

    Restart();

    EXPECT_EQ(Store::GetString("text", "default"), "default");
    EXPECT_EQ(Store::GetBytes("bytes", Bytes{1}), Bytes{1});
}

// An empty text or a missing array keeps its key out of the file. A real value set later has to
// end that, or it would be lost at the next restart with no sign of it.
TEST_F(AccountDataManagerTest, AValueSetAgainIsWrittenAgain) {
    Open();
    Store::SetString("text", "", false);
    Store::SetString("text", "back", false);
    Store::SetBytes("bytes", std::nullopt, false);
    Store::SetBytes("bytes", Bytes{7}, true);

    Restart();

    EXPECT_EQ(Store::GetString("text", ""), "back");
    EXPECT_EQ(Store::GetBytes("bytes", std::nullopt), Bytes{7});
}

// A getter never converts: the text "7" is not read as 7. Each of the five mismatched reads logs
// once and returns the default it was given.
TEST_F(AccountDataManagerTest, AGetterOfAnotherTypeLogsAndGivesTheDefault) {
    Open();
    Store::SetString("text", "7", false);
    Store::SetLong("long", 7, false);

    EXPECT_EQ(Store::GetLong("text", -1), -1);
    EXPECT_EQ(Store::GetInt("text", -1), -1);
    EXPECT_EQ(Store::GetDouble("long", -1), -1);
    EXPECT_EQ(Store::GetString("long", "d"), "d");
    EXPECT_EQ(Store::GetBytes("long", Bytes{1}), Bytes{1});
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 5U);
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "\"text\" holds a String, not a Long"));
}

// A key keeps the type it was first set with. Both later sets are refused with an error, so the
// value 3 stays, and the file opens without being taken as damaged.
TEST_F(AccountDataManagerTest, ASetterOfAnotherTypeIsRefusedAndTheFileStaysReadable) {
    Open();
    Store::SetLong("count", 3, true);
    Store::SetString("count", "three", true);
    Store::SetDouble("count", 3.5, true);

    EXPECT_EQ(console_.Count(plat::LogType::Error), 2U);
    Restart();
    EXPECT_EQ(Store::GetLong("count", 0), 3);
    EXPECT_FALSE(plat::FileSystem::FileExists(DamagedCopyPath()));
}

// Each Open follows a Close, so what it finds can only have come from the file: "saved" was
// written by Close(true), "unsaved" was dropped by Close(false).
TEST_F(AccountDataManagerTest, CloseSavesOnlyWhenAsked) {
    Open();
    Store::SetLong("saved", 1, false);
    Store::Close(true);
    EXPECT_FALSE(Store::isInit());

    Open();
    Store::SetLong("unsaved", 2, false);
    Store::Close(false);

    Open();
    EXPECT_EQ(Store::GetLong("saved", 0), 1);
    EXPECT_FALSE(Store::HasKey("unsaved"));
}

TEST_F(AccountDataManagerTest, AFailedWriteThrowsAndCloseStillCloses) {
    Open();
    Store::SetLong("k", 1, false);
    // With the account's folder gone, a save has nowhere to put its file, and saving does not make
    // the folder again.
    std::filesystem::remove_all(FilePath().parent_path());

    EXPECT_THROW(Store::SaveData(), std::runtime_error);
    // The value is set before the save is tried, so the caller gets the exception while memory
    // already holds 2.
    EXPECT_THROW(Store::SetLong("k", 2, true), std::runtime_error);
    EXPECT_EQ(Store::GetLong("k", 0), 2); // the value stays in memory
    // Close reports the failed save by throwing, but the account is closed all the same. A caller
    // that catches the exception can open another account.
    EXPECT_THROW(Store::Close(true), std::runtime_error);
    EXPECT_FALSE(Store::isInit());
}

// Deleting without a save changes memory alone, so "a" is back after the restart. Only the later
// delete that saves removes it from the file as well, and "b" is untouched. Deleting a missing key
// does nothing.
TEST_F(AccountDataManagerTest, DeleteKeyRemovesTheKeyAndSavesWhenAsked) {
    Open();
    Store::SetLong("a", 1, false);
    Store::SetLong("b", 2, true);

    Store::DeleteKey("a", false);
    Store::DeleteKey("missing", false);
    EXPECT_FALSE(Store::HasKey("a"));
    Restart();
    EXPECT_TRUE(Store::HasKey("a"));

    Store::DeleteKey("a", true);
    Restart();
    EXPECT_FALSE(Store::HasKey("a"));
    EXPECT_EQ(Store::GetLong("b", 0), 2);
}

// The store is already empty in memory while the file still holds "a". DeleteAll must clear the
// file even then, or the key would return on the next open. The file is left with no length, not
// with a count of zero.
TEST_F(AccountDataManagerTest, DeleteAllEmptiesTheAccountAndLeavesItOpen) {
    Open();
    Store::SetLong("a", 1, true);
    Store::DeleteKey("a", false); // an empty store whose file still holds the key

    Store::DeleteAll();

    EXPECT_TRUE(Store::isInit());
    EXPECT_FALSE(Store::HasKey("a"));
    EXPECT_EQ(plat::FileSystem::FileSize(FilePath()), 0U);
    Restart();
    EXPECT_FALSE(Store::HasKey("a"));
}

// The store remembers the last account's file after Close, and DeleteAll removes it altogether.
// With an account open, it leaves an empty file instead.
TEST_F(AccountDataManagerTest, DeleteAllWithNoAccountOpenDeletesTheLastFile) {
    Store::DeleteAll(); // nothing opened yet: nothing to delete
    Open();
    Store::SetLong("a", 1, true);
    Store::Close(false);

    Store::DeleteAll();

    EXPECT_FALSE(plat::FileSystem::FileExists(FilePath()));
    EXPECT_FALSE(Store::isInit());
}

// Clears the files of every account, not just the open one, and closes the store without writing
// the pending "b". The folder itself stays, ready for the next Init.
TEST_F(AccountDataManagerTest, ClearnEmptiesTheFolderOfAllAccounts) {
    Open("other");
    Store::SetLong("a", 1, true);
    Store::Close(false);
    Open();
    Store::SetLong("b", 2, false);

    Store::Clearn();

    EXPECT_FALSE(Store::isInit());
    EXPECT_TRUE(plat::FileSystem::DirectoryExists(Store::accountDataDir()));
    EXPECT_TRUE(std::filesystem::is_empty(Store::accountDataDir()));
    Open("other");
    EXPECT_FALSE(Store::HasKey("a"));
}

TEST_F(AccountDataManagerTest, ClearnMakesTheFolderOnAFreshDevice) {
    Store::Clearn();
    EXPECT_TRUE(plat::FileSystem::DirectoryExists(Store::accountDataDir()));
}

// Creation time and expiry.

class AccountExpiryTest : public AccountStoreFixture {};

// The update after 900 seconds separates the two possible readings: at 1800 seconds and one tick
// the key is expired by its first set, but would be only about 900 seconds old by its last. A
// clock moved back gives a negative age, which is not expired.
TEST_F(AccountExpiryTest, TheAgeIsMeasuredFromTheFirstSet) {
    constexpr std::int64_t kOutTime = 1800;
    struct Case {
        std::int64_t age;
        bool expired;
    };
    for (const Case c : {Case{0, false}, Case{kOutTime * kSecond, false}, Case{kOutTime * kSecond + 1, true},
                         Case{-kSecond, false}}) {
        SCOPED_TRACE(c.age);
        // The previous pass moved the clock, so it goes back to the start before the key is
        // created.
        plat::WallClock::SetFixedNow(startTicks_);
        Open();
        Store::SetLong("counter", 1, false);
        // An update later on keeps the creation time.
        plat::WallClock::SetFixedNow(startTicks_ + kOutTime * kSecond / 2);
        Store::SetLong("counter", 2, true);
        Restart();

        plat::WallClock::SetFixedNow(startTicks_ + c.age);
        EXPECT_EQ(Store::CheckIsOutTime("counter", kOutTime, true, false), c.expired);
        EXPECT_EQ(Store::HasKey("counter"), !c.expired);
        Store::DeleteAll();
        Store::Close(false);
    }
}

// The last two arguments are removal and saving. Saving without removal leaves the key in place.
// Removal without saving takes it out of memory only, so the restart brings it back.
TEST_F(AccountExpiryTest, AnExpiredKeyIsRemovedOnlyWhenAskedAndSavedOnlyWhenAsked) {
    Open();
    Store::SetLong("a", 1, false);
    Store::SetLong("b", 1, true);
    plat::WallClock::SetFixedNow(startTicks_ + 2 * kSecond);

    EXPECT_TRUE(Store::CheckIsOutTime("a", 1, false, true));
    EXPECT_TRUE(Store::HasKey("a"));
    EXPECT_TRUE(Store::CheckIsOutTime("a", 1, true, false));
    EXPECT_FALSE(Store::HasKey("a"));
    Restart();
    EXPECT_TRUE(Store::HasKey("a"));

    EXPECT_TRUE(Store::CheckIsOutTime("b", 1, true, true));
    Restart();
    EXPECT_FALSE(Store::HasKey("b"));
    EXPECT_TRUE(Store::HasKey("a"));
}

// The largest 64-bit count of seconds does not fit once turned into ticks. An overflow could wrap
// to a small or negative limit and expire the key, so it must act as no limit, even at the latest
// time the clock can hold.
TEST_F(AccountExpiryTest, AMissingKeyIsOutOfTimeAndAHugeOutTimeNeverExpires) {
    Open();
    EXPECT_TRUE(Store::CheckIsOutTime("missing", 1, true, true));
    Store::SetLong("a", 1, false);
    plat::WallClock::SetFixedNow(plat::LocalDateTime::kMaxTicks);
    EXPECT_FALSE(Store::CheckIsOutTime("a", std::numeric_limits<std::int64_t>::max(), true, false));
}

// The key is made again at 2 seconds, so at 3 seconds its age is exactly the limit of 1 and it is
// still valid. Counted from the first creation, it would be 3 and expired.
TEST_F(AccountExpiryTest, ANewKeyAfterAnExpiryStartsANewPeriod) {
    Open();
    Store::SetInt("datakey_12003", 3, true);
    plat::WallClock::SetFixedNow(startTicks_ + 2 * kSecond);
    ASSERT_TRUE(Store::CheckIsOutTime("datakey_12003", 1, true, true));

    Store::SetInt("datakey_12003", 1, true);

    plat::WallClock::SetFixedNow(startTicks_ + 3 * kSecond);
    EXPECT_FALSE(Store::CheckIsOutTime("datakey_12003", 1, true, true));
}

} // namespace
} // namespace bingo::test
