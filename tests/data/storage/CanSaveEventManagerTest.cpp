/*
 * Checks a list of pending events that a singleton manager holds in memory and stores in the open
 * account as one byte block. The tests add, take and remove events, then restart or switch
 * accounts to see what reached the store. With a true save flag a call updates the stored block;
 * with false the change waits in memory for a later save. Results are compared as "type:data"
 * text, as raw bytes, or through ids, which count up separately for each account.
 */
#include "data/storage/CanSaveEventManager.h"

#include "platform/core/World.h"
#include "tests/data/storage/AccountStoreFixture.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using Store = AccountDataManager;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kLevelUp = 1;
constexpr std::int32_t kBetCost = 2;

class CanSaveEventManagerTest : public AccountStoreFixture {
protected:
    // Drops the manager before the base fixture is torn down, so the next test starts with a
    // manager of its own.
    ~CanSaveEventManagerTest() override { plat::World::Instance().Reset(); }

    static CanSaveEventManager& events() { return CanSaveEventManager::instance(); }
    // A new run: the manager is made again and reads the account's stored list.
    static void RestartApp() {
        // The manager goes first: the next events() call then makes one whose list comes from the
        // stored block, so a change that was not saved shows up as lost.
        plat::World::Instance().Reset();
        Restart();
    }
    static Bytes Stored() {
        // No stored block reads as an empty run, so a comparison fails plainly instead of using an
        // absent value.
        return Store::GetBytes(CanSaveEventManager::kSaveDataKey, Bytes{}).value_or(Bytes{});
    }
    // "type:data" of each event in list order.
    static std::vector<std::string> Listed() {
        std::vector<std::string> listed;
        for (const CanSaveEventItem& item : events().saveEventList()) {
            listed.push_back(std::to_string(item.type) + ":" + item.data);
        }
        return listed;
    }
};

TEST_F(CanSaveEventManagerTest, ALevelUpOnAFreshAccountIsStoredAsItsBytes) {
    Open();
    events().AddEvent(kLevelUp, "12", true);

    // Little-endian layout: last id 1, item count 1, then the item's id 1, its type 1, a two-byte
    // text length of 2 and the characters '1' and '2'. That is 8 bytes of head and 12 for the
    // item.
    EXPECT_EQ(Stored(),
              (Bytes{0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0x00, 0x31, 0x32}));
    RestartApp();
    EXPECT_EQ(Stored().size(), 20U); // written to the account file
}

TEST_F(CanSaveEventManagerTest, IdsKeepIncreasingAcrossARestart) {
    Open();
    events().AddEvent(kLevelUp, "5", true);
    events().AddEvent(kLevelUp, "6", true);
    EXPECT_EQ(events().saveEventList().back().id, 2);

    RestartApp();
    // The last id comes back with the list: "5" and "6" took ids 1 and 2, so this event gets 3.
    events().AddEvent(kLevelUp, "7", true);

    EXPECT_THAT(Listed(), ::testing::ElementsAre("1:5", "1:6", "1:7"));
    EXPECT_EQ(events().saveEventList().back().id, 3);
}

TEST_F(CanSaveEventManagerTest, TakingEventsOneByOneSwapsTheTailForward) {
    Open();
    for (const char* level : {"5", "6", "7"}) {
        events().AddEvent(kLevelUp, level, true);
    }

    std::vector<std::string> taken;
    // Each pass takes out the first match and moves the last item into its place: from 5, 6, 7 it
    // takes 5 and leaves 7, 6, then takes 7 and leaves 6. Callers cannot rely on the order of
    // adding. The loop ends on the empty optional.
    while (const std::optional<CanSaveEventItem> event = events().GetEvent(kLevelUp, true, true)) {
        taken.push_back(event->data);
    }

    EXPECT_THAT(taken, ::testing::ElementsAre("5", "7", "6"));
    RestartApp();
    EXPECT_TRUE(events().saveEventList().empty());
    EXPECT_FALSE(events().CheckHaveEvent(kLevelUp));
}

TEST_F(CanSaveEventManagerTest, RemovalByTypeSavesTheRest) {
    Open();
    events().AddEvent(kLevelUp, "5", false);
    events().AddEvent(kBetCost, R"({"b":30,"a":false,"h":true})", false);
    events().AddEvent(kLevelUp, "6", false);

    // None of the three adds was saved, so this save is what brings the bet into the store.
    events().RemoveEvents(kLevelUp, true);
    RestartApp();
    EXPECT_THAT(Listed(), ::testing::ElementsAre(R"(2:{"b":30,"a":false,"h":true})"));

    // The waiting room's pattern: older bets dropped without save, the new one added with save.
    events().RemoveEvents(kBetCost, false);
    // This save also stores the unsaved removal above, because the block is written as a whole.
    events().AddEvent(kBetCost, R"({"b":60,"a":true,"h":false})", true);
    RestartApp();
    EXPECT_THAT(Listed(), ::testing::ElementsAre(R"(2:{"b":60,"a":true,"h":false})"));
    // Ids are not reused: 1 to 3 were given out above, and the stored last id stays 3 although the
    // item left over had id 2.
    EXPECT_EQ(events().saveEventList().front().id, 4);

    const std::vector<CanSaveEventItem> bets = events().GetEvents(kBetCost, true, true);
    EXPECT_EQ(bets.size(), 1U);
    RestartApp();
    EXPECT_TRUE(events().saveEventList().empty());
}

TEST_F(CanSaveEventManagerTest, AnAccountSwitchKeepsEachAccountsEventsToItself) {
    Open("first");
    events().AddEvent(kLevelUp, "12", true);
    Store::Close(true);

    Open("second");
    EXPECT_TRUE(events().saveEventList().empty()); // no level-up of the first account to grant here
    events().AddEvent(kBetCost, "bet", true);
    EXPECT_EQ(events().saveEventList().front().id, 1);
    Store::Close(true);

    Open("first");
    EXPECT_THAT(Listed(), ::testing::ElementsAre("1:12"));
    // The test asks for no new manager between accounts, so the manager has to change lists when
    // the store opens. With the second account's list still in memory, this save would write the
    // bet into the first account.
    events().AddEvent(kLevelUp, "13", true);
    Store::Close(true);

    Open("second");
    EXPECT_THAT(Listed(), ::testing::ElementsAre("2:bet")); // not overwritten by the first account's list
}

TEST_F(CanSaveEventManagerTest, AManagerMadeBeforeTheStoreOpensReadsItsEventsWhenItOpens) {
    Open();
    events().AddEvent(kLevelUp, "8", true);
    Store::Close(true);
    plat::World::Instance().Reset();

    events().AddEvent(kLevelUp, "lost", true); // no account: not stored
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "AccountDataManager not init"));

    Open();
    EXPECT_THAT(Listed(), ::testing::ElementsAre("1:8"));
    events().AddEvent(kLevelUp, "9", true);
    // The event that was not stored took no id: the last id read back is 1, so this one is 2.
    EXPECT_EQ(events().saveEventList().back().id, 2);
}

TEST_F(CanSaveEventManagerTest, ADamagedBlockKeepsTheEventsBeforeTheDamage) {
    Open();
    // Last id 5, three items announced, the second cut inside its data text.
    const Bytes damaged{5, 0, 0, 0,   3, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0,
                        0, 1, 0, '9', 5, 0, 0, 0, 1, 0, 0, 0, 2, 0, '1'};
    // The bytes are set without the manager's knowledge, so a restart is needed for it to read
    // them.
    Store::SetBytes(CanSaveEventManager::kSaveDataKey, damaged, true);
    RestartApp();

    EXPECT_THAT(Listed(), ::testing::ElementsAre("1:9"));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
    events().AddEvent(kLevelUp, "10", false);
    // Numbering goes on from the head's last id 5, not from id 4 of the kept item.
    EXPECT_EQ(events().saveEventList().back().id, 6);
}

TEST_F(CanSaveEventManagerTest, AnEventThatWouldNotFitTheStoredBlockIsRefused) {
    Open();
    // The block is one stored byte run: 8 bytes of head and 10 bytes per item besides its data.
    const std::size_t fitting = ByteBuffer::kMaxRunBytes - 18;
    // Fills the block exactly to its limit: 8 + 10 + (limit - 18). Even an event without text
    // needs 10 bytes more, so the next add is logged and left out while this one stays stored.
    events().AddEvent(kBetCost, std::string(fitting, 'x'), true);
    events().AddEvent(kBetCost, "", true);

    EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
    RestartApp();
    ASSERT_EQ(events().saveEventList().size(), 1U);
    EXPECT_EQ(events().saveEventList().front().data.size(), fitting);
}

} // namespace
} // namespace bingo::test
