/*
 * Pins down the exact bytes that the player event, plazz, gift and rounder tables put on disk, and
 * what comes back from them. A typical test inserts through the static record calls, compares the
 * whole file with bytes joined by hand, calls Restart and reads the table again. Time is part of
 * each line, so the tests move the clock themselves with SetNow. Other tests write a file by hand
 * or pass values at the edge of a range, to fix what reading and refusing must do.
 */
#include "data/storage/PlayerEventRcord.h"
#include "data/storage/PlazzRecord.h"
#include "data/storage/RounderRecord.h"
#include "data/storage/SendGiftRecord.h"
#include "tests/data/storage/RecordFilesFixture.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using PlayerEvent = PlayerEventRcord::PlayerEvent;

class RecordLayoutTest : public RecordFilesFixture {
protected:
    // A fatal failure here keeps the test body from running, so a wrong time base shows up once
    // and not as a string of byte mismatches.
    void SetUp() override {
        // The start ticks spell out the time of every expected line.
        ASSERT_EQ((plat::LocalDateTime{2019, 7, 25}.ToTicks()), kStartTicks);
    }
};

TEST_F(RecordLayoutTest, PlayerEventLineIsTimeKindAndDataAndReadsBack) {
    // LikeFriend is stored as kind 2 and RequestAddFriend as kind 1. The second event has empty
    // data, which still takes its own text entry in the line.
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "g-7", true);
    PlayerEventRcord::InserData(PlayerEvent::RequestAddFriend, "", true);

    EXPECT_EQ(FileBytes(PlayerEventRcord::dataBaseName),
              Join({StartTime(), {2}, Text("g-7"), StartTime(), {1}, Text("")}));

    Restart();
    // Without this step the stored time and the time of reading would be equal, and the check on
    // time below would prove nothing.
    SetNow(kStartTicks + kDay);
    const auto likes = PlayerEventRcord::GetEventsByType(PlayerEvent::LikeFriend);
    ASSERT_TRUE(likes);
    ASSERT_EQ(likes->size(), 1U);
    EXPECT_EQ(likes->front()->data, "g-7");
    EXPECT_EQ(likes->front()->time, kStartTicks); // the stored time, not the time of reading
}

TEST_F(RecordLayoutTest, PlazzLineIsLevelRewardCountAndOneBytePerPiece) {
    std::vector<std::string> mirrored;
    PlazzRecord::SetProgressMirror([&](const std::string& text) { mirrored.push_back(text); });

    const auto record = PlazzRecord::CreateNewLine(3, 4);
    // Written at once, though the insert passes no save.
    EXPECT_EQ(FileBytes(PlazzRecord::dataBaseName),
              Join({StartTime(), Short(3), {0}, Short(4), {0, 0, 0, 0}}));

    // With four pieces the valid indexes are 0 to 3, so 4 and -1 must change nothing. Just the
    // last call passes true as its third argument, and the file then holds piece 1 as well as
    // piece 3.
    record->UpdateLine(1, true, false);
    record->UpdateLine(4, true, false); // == plazzCount: nothing
    record->UpdateLine(-1, true, false);
    record->UpdateLine(3, true, true);

    EXPECT_EQ(FileBytes(PlazzRecord::dataBaseName),
              Join({StartTime(), Short(3), {0}, Short(4), {0, 1, 0, 1}}));
    // The mirror got one text in the whole test: level 3 with its two collected pieces. Creating
    // the line and the updates that passed false sent nothing.
    EXPECT_THAT(mirrored, ElementsAre(R"({"3":2})"));

    Restart();
    const auto read = PlazzRecord::GetRecoder(3);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->plazzData, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(read->nowGetPlazzCount, 2);
    EXPECT_FALSE(read->isReward);
    EXPECT_THAT(read->GetMapIndexsByState(true), ElementsAre(1, 3));
    EXPECT_THAT(read->GetMapIndexsByState(false), ElementsAre(0, 2));
    EXPECT_FALSE(PlazzRecord::GetRecoder(4));
}

TEST_F(RecordLayoutTest, PlazzBytesOtherThanOneReadAsFalse) {
    // The line has no field for the number of collected pieces, so it has to follow from the piece
    // bytes: 1, 2, 255 read as true, false, false, which gives 1.
    WriteFile(PlazzRecord::dataBaseName, Join({StartTime(), Short(9), {2}, Short(3), {1, 2, 255}}));

    const auto read = PlazzRecord::GetRecoder(9);

    ASSERT_TRUE(read);
    EXPECT_FALSE(read->isReward);
    EXPECT_EQ(read->plazzData, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(read->nowGetPlazzCount, 1);
}

TEST_F(RecordLayoutTest, ValuesWithoutAByteFormAreRefusedAndLeaveTheTableSound) {
    // One byte more than the longest run a ByteBuffer takes.
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, std::string(ByteBuffer::kMaxRunBytes + 1, 'a'),
                                true);
    // The level is stored as a short, and 70'000 does not fit in 16 bits, signed or unsigned. Each
    // of the two refusals logs one error and leaves neither a record nor a file.
    PlazzRecord::CreateNewLine(70'000, 1);

    EXPECT_EQ(console_.Count(plat::LogType::Error), 2U);
    EXPECT_FALSE(PlayerEventRcord::GetEventsByType(PlayerEvent::LikeFriend));
    EXPECT_FALSE(PlazzRecord::GetRecoder(70'000));
    EXPECT_FALSE(plat::FileSystem::FileExists(TablePath(PlayerEventRcord::dataBaseName)));
    EXPECT_FALSE(plat::FileSystem::FileExists(TablePath(PlazzRecord::dataBaseName)));
}

TEST_F(RecordLayoutTest, GiftTableHasItsHeadAndRenumbersOnEveryRead) {
    // The last argument is false, so the gifts stay in memory and no file exists until Save.
    SendGiftRecord::Intert("g1", ItemType::Coin, 5, "", false);
    SendGiftRecord::Intert("g2", ItemType::Coin, 5, "", false);
    SendGiftRecord::Intert("g3", ItemType::Diamond, 1, "d", false);
    EXPECT_FALSE(plat::FileSystem::FileExists(TablePath(SendGiftRecord::dataBaseName)));
    SendGiftRecord::Save();

    const Bytes firstLine = Join({StartTime(), Text("g1"), {1}, Int(5), Text("")});
    const Bytes whole = FileBytes(SendGiftRecord::dataBaseName);
    // Guards the iterator ranges below, which would run past the end of a shorter file.
    ASSERT_GE(whole.size(), 4 + firstLine.size());
    EXPECT_EQ(Bytes(whole.begin(), whole.begin() + 4), Int(3));
    EXPECT_EQ(Bytes(whole.begin() + 4, whole.begin() + 4 + static_cast<std::ptrdiff_t>(firstLine.size())),
              firstLine);

    Restart();
    const auto gifts = SendGiftRecord::GetAllRecords();
    ASSERT_TRUE(gifts);
    std::vector<std::int32_t> ids;
    std::vector<std::string> receivers;
    for (const auto& gift : *gifts) {
        ids.push_back(gift->recordId);
        receivers.push_back(gift->gameId);
    }
    // A line holds no id. The head carries the last id handed out, here 3, and reading numbers the
    // lines on from there: 4, 5, 6. The counter ends at 6.
    EXPECT_THAT(ids, ElementsAre(4, 5, 6));
    EXPECT_THAT(receivers, ElementsAre("g1", "g2", "g3"));
    EXPECT_EQ(SendGiftRecord::_nowIndex, 6);
    EXPECT_EQ(gifts->back()->type, ItemType::Diamond);
    EXPECT_EQ(gifts->back()->count, 1);
    EXPECT_EQ(gifts->back()->data, "d");
}

TEST_F(RecordLayoutTest, ASavingGiftInsertWritesTheHeadWithTheLines) {
    SendGiftRecord::Intert("g1", ItemType::Diamond, 2, "x", true);
    const Bytes firstLine = Join({StartTime(), Text("g1"), {2}, Int(2), Text("x")});
    EXPECT_EQ(FileBytes(SendGiftRecord::dataBaseName), Join({Int(1), firstLine}));

    SendGiftRecord::Intert("g2", ItemType::Coin, 9, "", true);
    EXPECT_EQ(FileBytes(SendGiftRecord::dataBaseName),
              Join({Int(2), firstLine, StartTime(), Text("g2"), {1}, Int(9), Text("")}));

    Restart();
    // A new gift follows the ids read from the table, whatever the counter held before.
    SendGiftRecord::_nowIndex = 0;
    SendGiftRecord::Intert("g3", ItemType::Coin, 1, "", false);
    const auto gifts = SendGiftRecord::GetAllRecords();
    // Two lines from disk and one unsaved gift form one list. The head was 2, so the lines count
    // on from 3 although the counter had been set to 0, and the third gift gets 5.
    ASSERT_EQ(gifts->size(), 3U);
    EXPECT_EQ(gifts->at(0)->recordId, 3);
    EXPECT_EQ(gifts->at(2)->recordId, 5);
}

TEST_F(RecordLayoutTest, GiftIdsWrapToZeroPastTheMaximum) {
    // Constructing a record takes the next id from the shared counter. From one below the maximum,
    // the first record gets the maximum and the second gets 0 instead of overflowing.
    SendGiftRecord::_nowIndex = SendGiftRecord::kMaxRecordId - 1;
    EXPECT_EQ(SendGiftRecord().recordId, SendGiftRecord::kMaxRecordId);
    EXPECT_EQ(SendGiftRecord().recordId, 0);

    // The same wrap on the reading side: a head at the largest 32-bit value makes the first line
    // read continue at 0.
    WriteFile(
        SendGiftRecord::dataBaseName,
        Join({Int(std::numeric_limits<std::int32_t>::max()), StartTime(), Text("g"), {1}, Int(1), Text("")}));
    Restart();
    EXPECT_EQ(SendGiftRecord::GetAllRecords()->front()->recordId, 0);
}

TEST_F(RecordLayoutTest, OfflinePointsSumTheLastDayAndDeleteTheTable) {
    EXPECT_EQ(RounderRecord::GetPointOfflinePoint(true), 0);
    EXPECT_FALSE(plat::FileSystem::FileExists(TablePath(RounderRecord::dataBaseName)));

    // One tick beyond 24 hours is too old, while exactly 24 hours still counts. The sum is
    // therefore 5 + 7 = 12, without the 100.
    SetNow(kStartTicks - 24 * kHour - 1);
    RounderRecord::Insert(100); // older than a day: counts nothing
    SetNow(kStartTicks - 24 * kHour);
    RounderRecord::Insert(5);
    SetNow(kStartTicks);
    RounderRecord::Insert(7);
    EXPECT_EQ(FileBytes(RounderRecord::dataBaseName).size(), 3 * (StartTime().size() + 4));

    Restart();
    // Passing false leaves the table in place, so the next call finds 12 again. Passing true
    // returns the sum and deletes the file, after which the sum is 0.
    EXPECT_EQ(RounderRecord::GetPointOfflinePoint(false), 12);
    EXPECT_EQ(RounderRecord::GetPointOfflinePoint(true), 12);
    EXPECT_FALSE(plat::FileSystem::FileExists(TablePath(RounderRecord::dataBaseName)));
    EXPECT_EQ(RounderRecord::GetPointOfflinePoint(true), 0);
}

} // namespace
} // namespace bingo::test
