/*
 * Checks the tutorial flags, which are kept as a JSON table from step number to state in the store
 * of the open account. The tests open accounts one after another, set and read flags through
 * TouristGuideManager, and compare the stored text itself. Because the manager works on whichever
 * account is open, an account must be opened before a flag is read or set.
 */
#include "data/storage/AccountDataManager.h"
#include "round/TouristGuideCode.h"
#include "session/TouristGuideManager.h"
#include "tests/support/HeadlessGame.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr int kNeverSeen = TouristGuideManager::kNeverSeen;
constexpr int kDone = TouristGuideManager::kDone;

// The tutorial flags over the account store of the test's data root; each test opens the accounts it uses.
class TouristGuideTest : public HeadlessGame {
protected:
    // Closes without writing, so nothing a test left in memory is saved at its end.
    ~TouristGuideTest() override { AccountDataManager::Close(false); }

    // Opens the account (closing the one open), with its stored table when given.
    static void OpenAccount(const char* userId, const std::string& storedTable = {}) {
        AccountDataManager::Close(true);
        AccountDataManager::Init(userId);
        // With no table given, the account keeps what it had stored, so opening it again shows
        // what an earlier step saved.
        if (!storedTable.empty()) {
            AccountDataManager::SetString(TouristGuideManager::kTouritstGuideDataKey, storedTable, true);
        }
    }

    [[nodiscard]] static std::string Stored() {
        return AccountDataManager::GetString(TouristGuideManager::kTouritstGuideDataKey, "");
    }
};

// Setting step 100 to done stores {"100":1} and leaves step 101 unseen.
TEST_F(TouristGuideTest, AFreshAccountHasSeenNoStepAndStoresTheOneItSets) {
    OpenAccount("player-1");
    EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useSlotTools), kNeverSeen);
    EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useDaudAnyNode), kNeverSeen);

    TouristGuideManager::SetTouristGuideState(TouristGuideCode::useSlotTools, kDone);
    EXPECT_EQ(Stored(), R"({"100":1})");
    EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useSlotTools), kDone);
    EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useDaudAnyNode), kNeverSeen);

    OpenAccount("player-1"); // read back from the file
    EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useSlotTools), kDone);
}

// A 1 under "10000" marks steps 100 and 101 done although the table lacks them. A 0 there skips
// nothing: 100 is done by its own entry, 101 stays unseen. Text that is no table reads as no
// flags.
TEST_F(TouristGuideTest, TheStoredTableDecidesAndTheSkipAllStepMarksEveryStepDone) {
    struct Case {
        const char* stored;
        int slot;
        int daub;
        int skipAll;
    };
    for (const Case& table :
         {Case{R"({"10000":1})", kDone, kDone, kDone}, Case{R"({"101":1})", kNeverSeen, kDone, kNeverSeen},
          Case{R"({"10000":0, "100":1})", kDone, kNeverSeen, 0},
          Case{"not a table", kNeverSeen, kNeverSeen, kNeverSeen}}) {
        SCOPED_TRACE(table.stored);
        OpenAccount("player-1", table.stored);
        EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useSlotTools), table.slot);
        EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useDaudAnyNode), table.daub);
        EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideManager::jumpTouristGuideIndex),
                  table.skipAll);
    }
}

// Flags must follow the open account. Player-2 starts with {"101":1} and player-1 gets {"100":1};
// back on player-2, setting 101 to 2 must store {"101":2} alone, which would fail if player-1's
// table were still in use.
TEST_F(TouristGuideTest, AfterAnAccountChangeTheOtherAccountsOwnFlagsAreReadAndWritten) {
    OpenAccount("player-2", R"({"101":1})");
    OpenAccount("player-1");
    TouristGuideManager::SetTouristGuideState(TouristGuideCode::useSlotTools, kDone);

    OpenAccount("player-2");
    EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useSlotTools), kNeverSeen);
    EXPECT_EQ(TouristGuideManager::GetTouristGuideState(TouristGuideCode::useDaudAnyNode), kDone);
    TouristGuideManager::SetTouristGuideState(TouristGuideCode::useDaudAnyNode, 2);
    EXPECT_EQ(Stored(), R"({"101":2})") << "none of player-1's flags written into player-2's store";

    OpenAccount("player-1");
    EXPECT_EQ(Stored(), R"({"100":1})");
}

} // namespace
} // namespace bingo::test
