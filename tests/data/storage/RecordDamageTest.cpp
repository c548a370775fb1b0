/*
 * Damages saved table files and checks what a new run recovers: whole lines before the damage are
 * kept, the rest is dropped, the damage is logged and the file is rewritten to match. One helper
 * measures where the lines of a good file end. Another cuts that file at successive offsets and
 * compares the records, the log and the repaired bytes with what those line ends predict. The gift
 * table has a four-byte head and the other two have none, so the expected head is passed in.
 */
#include "data/storage/PlayerEventRcord.h"
#include "data/storage/PlazzRecord.h"
#include "data/storage/RecordTableFile.h"
#include "data/storage/SendGiftRecord.h"
#include "tests/data/storage/RecordFilesFixture.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using PlayerEvent = PlayerEventRcord::PlayerEvent;

// count must not exceed the size of bytes, as the end iterator is not checked.
Bytes Prefix(const Bytes& bytes, std::size_t count) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

class RecordDamageTest : public RecordFilesFixture {
protected:
    // A table's file as saved, and the head size and line ends within it.
    struct SavedTable {
        Bytes bytes;
        // Bytes before the first line; 0 for a table that consists of lines alone.
        std::size_t headBytes = 0;
        // Offsets just past each line, counted from the start of the file, so they ascend.
        std::vector<std::size_t> lineEnds;
    };
    // The head a repaired file starts with, given the cut and the number of lines kept.
    using HeadOf = std::function<Bytes(std::size_t cut, std::size_t kept)>;

    template <class T>
    static SavedTable Saved(std::string_view table, std::size_t headBytes) {
        SavedTable saved{FileBytes(table), headBytes, {}};
        std::size_t end = headBytes;
        // The table has to hold something readable, as the list is used without a null check.
        for (const auto& record : *db().ReadData<T>(table)) {
            // The ends come from encoding the records again one by one. In the player event test
            // below, lines of 28, 23 and 29 bytes give the ends 28, 51 and 80.
            end += RecordTableFile<T>::EncodeLine(*record)->size();
            saved.lineEnds.push_back(end);
        }
        // If the encoded lines did not add up to the real file, every prediction made from these
        // ends would be off.
        EXPECT_EQ(end, saved.bytes.size());
        return saved;
    }

    // Cuts the saved table at every byte offset, as an interrupted append leaves it, and reads it in a new
    // run: the whole lines before the cut are kept; a cut inside a line is logged and the file rewritten
    // with the kept lines, a cut between lines changes nothing.
    template <class T>
    void ExpectEveryCutRecovers(std::string_view table, const SavedTable& saved,
                                const std::function<std::string(const T&)>& keyOf,
                                const std::vector<std::string>& keys, const HeadOf& headOf) {
        // Starts at 1 because a file of zero bytes reads as null, not as an empty list, in a table
        // without a head.
        for (std::size_t cut = 1; cut < saved.bytes.size(); ++cut) {
            SCOPED_TRACE("cut at byte " + std::to_string(cut));
            WriteFile(table, Prefix(saved.bytes, cut));
            Restart();
            // Cleared after the restart, so the error count below covers the read alone.
            console_.Clear();

            const auto records = db().ReadData<T>(table);

            // With ends 28, 51 and 80, a cut at 30 keeps one line and keptEnd is 28, so the last 2
            // bytes are damage. A cut at 51 keeps two lines and falls between lines.
            const auto kept = static_cast<std::size_t>(
                std::ranges::count_if(saved.lineEnds, [cut](std::size_t end) { return end <= cut; }));
            // With no line kept, the good part ends after the head. A cut inside the head then
            // differs from keptEnd and counts as damage too.
            const std::size_t keptEnd = kept > 0 ? saved.lineEnds[kept - 1] : saved.headBytes;
            const bool betweenLines = keptEnd == cut;
            ASSERT_TRUE(records);
            ASSERT_EQ(records->size(), kept);
            for (std::size_t index = 0; index < kept; ++index) {
                EXPECT_EQ(keyOf(*records->at(index)), keys[index]);
            }
            EXPECT_EQ(console_.Count(plat::LogType::Error), betweenLines ? 0U : 1U);
            // The expected file is a new head followed by the kept lines byte for byte. The old
            // head cannot be copied, because reading changes the number in it.
            Bytes repaired = headOf(cut, kept);
            repaired.insert(repaired.end(),
                            saved.bytes.begin() + static_cast<std::ptrdiff_t>(saved.headBytes),
                            saved.bytes.begin() + static_cast<std::ptrdiff_t>(keptEnd));
            EXPECT_EQ(FileBytes(table), betweenLines ? Prefix(saved.bytes, cut) : repaired);
        }
    }
};

TEST_F(RecordDamageTest, EveryCutOfAPlayerEventTableKeepsTheWholeLines) {
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "first", true);
    PlayerEventRcord::InserData(PlayerEvent::RequestAddFriend, "", true);
    // Two of these characters take two bytes each, so some cuts fall inside a character. The
    // stored length counts bytes, 6 here.
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "d\xC3\xA9j\xC3\xA0", true);
    const SavedTable saved = Saved<PlayerEventRcord>(PlayerEventRcord::dataBaseName, 0);

    ExpectEveryCutRecovers<PlayerEventRcord>(
        PlayerEventRcord::dataBaseName, saved, [](const PlayerEventRcord& record) { return record.data; },
        {"first", "", "d\xC3\xA9j\xC3\xA0"}, [](std::size_t, std::size_t) { return Bytes{}; });
}

TEST_F(RecordDamageTest, EveryCutOfAPlazzTableKeepsTheWholeLines) {
    PlazzRecord::CreateNewLine(1, 3)->UpdateLine(2, true, false);
    // A record with no pieces at all, as the edge case of the line format.
    PlazzRecord::CreateNewLine(2, 0);
    PlazzRecord::CreateNewLine(3, 5);
    // Brings the piece set above to disk, since UpdateLine was told not to save.
    db().SaveData<PlazzRecord>(PlazzRecord::dataBaseName);
    const SavedTable saved = Saved<PlazzRecord>(PlazzRecord::dataBaseName, 0);

    ExpectEveryCutRecovers<PlazzRecord>(
        PlazzRecord::dataBaseName, saved,
        [](const PlazzRecord& record) {
            return std::to_string(record.level) + ":" + std::to_string(record.nowGetPlazzCount);
        },
        {"1:1", "2:0", "3:0"}, [](std::size_t, std::size_t) { return Bytes{}; });
}

TEST_F(RecordDamageTest, EveryCutOfTheGiftTableKeepsTheWholeLinesUnderAHead) {
    SendGiftRecord::Intert("g1", ItemType::Coin, 5, "", false);
    SendGiftRecord::Intert("g2", ItemType::Key, 1, "note", false);
    SendGiftRecord::Save();
    const SavedTable saved = Saved<SendGiftRecord>(SendGiftRecord::dataBaseName, 4);

    // Reading numbers on from the head the file had (none when it was cut inside the head); the record
    // made for the damaged line took an id too.
    constexpr std::int32_t kSavedHead = 2;
    ExpectEveryCutRecovers<SendGiftRecord>(
        SendGiftRecord::dataBaseName, saved, [](const SendGiftRecord& record) { return record.gameId; },
        {"g1", "g2"},
        [](std::size_t cut, std::size_t kept) {
            return Int((cut < 4 ? 0 : kSavedHead) + static_cast<std::int32_t>(kept) + 1);
        });
}

TEST_F(RecordDamageTest, ALineWhoseTimeIsNoNumberEndsTheTableThere) {
    // The third text is one above the largest signed 64-bit number, so being all digits is not
    // enough.
    for (const std::string_view time : {"", "12x", "9223372036854775808", "1.5"}) {
        SCOPED_TRACE(time);
        // {2} is a run of one byte with the value 2, not of two bytes.
        const Bytes sound = Join({StartTime(), {2}, Text("kept")});
        WriteFile(PlayerEventRcord::dataBaseName, Join({sound, Text(time), {2}, Text("lost")}));
        Restart();
        console_.Clear();

        const auto records = db().ReadData<PlayerEventRcord>(PlayerEventRcord::dataBaseName);

        ASSERT_TRUE(records);
        ASSERT_EQ(records->size(), 1U);
        EXPECT_EQ(records->front()->data, "kept");
        EXPECT_TRUE(console_.Contains(plat::LogType::Error, "damaged"));
        // The logged path carries this placeholder where the user's folder name would stand.
        EXPECT_TRUE(console_.Contains(plat::LogType::Error, "/<account>/"));
        for (const plat::ConsoleCapture::Entry& entry : console_.entries()) {
            EXPECT_EQ(entry.text.find(kUserId), std::string::npos) << entry.text; // the user id is a login id
        }
        EXPECT_EQ(FileBytes(PlayerEventRcord::dataBaseName), sound);
    }
}

TEST_F(RecordDamageTest, ARepairedTableTakesAppendsAndSavesAgain) {
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "a", true);
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "b", true);
    Bytes cut = FileBytes(PlayerEventRcord::dataBaseName);
    // Takes away the letter "b", leaving a line that announces one byte of text and has none.
    cut.pop_back();
    WriteFile(PlayerEventRcord::dataBaseName, cut);
    Restart();

    // The cut line must be gone before this one is appended. Otherwise the text of "b" would take
    // the first byte of the new line and shift the rest.
    PlayerEventRcord::InserData(PlayerEvent::LikeFriend, "c", true);
    Restart();

    const auto likes = PlayerEventRcord::GetEventsByType(PlayerEvent::LikeFriend);
    ASSERT_TRUE(likes);
    ASSERT_EQ(likes->size(), 2U);
    EXPECT_EQ(likes->at(0)->data, "a");
    EXPECT_EQ(likes->at(1)->data, "c");
}

} // namespace
} // namespace bingo::test
