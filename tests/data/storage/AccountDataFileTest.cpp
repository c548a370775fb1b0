/*
 * Checks the bytes of the account file in both directions: the store writes items that are
 * compared byte for byte, and hand-made or damaged files are opened through the store. The layout
 * is a four-byte item count, then for each item a two-byte key length, the key, a type code, the
 * value and eight bytes of creation ticks. The fixture's fixed clock makes those ticks
 * predictable. Damage tests share one rule: items before the first fault are kept, the damaged
 * file is copied aside and an error is logged.
 */
#include "data/storage/AccountDataFile.h"

#include "tests/data/storage/AccountStoreFixture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Store = AccountDataManager;
using Bytes = std::vector<std::uint8_t>;

// Joins the parts in the order given, so an expected file can be written down field by field.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Gives the characters alone, with no terminating zero, because the format puts a length in front
// of each text.
Bytes Ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The example of the format: "datakey_202" as Long 3, first set on 2019-07-25 at 00:00 local time.
const Bytes kExampleFile = Concat({{0x01, 0x00, 0x00, 0x00},
                                   {0x0B, 0x00},
                                   Ascii("datakey_202"),
                                   {0x01},
                                   {0x03, 0, 0, 0, 0, 0, 0, 0},
                                   {0x00, 0x00, 0x64, 0x09, 0x93, 0x10, 0xD7, 0x08}});

class AccountDataFileTest : public AccountStoreFixture {};

// The size is 4 for the count, 2 + 11 for the key, 1 for the type code, 8 for the value and 8 for
// the ticks: 34. The ticks match the example because the fixture fixes the clock at that same
// midnight.
TEST_F(AccountDataFileTest, WritesTheExampleFileByteForByte) {
    Open();
    Store::SetLong("datakey_202", 3, true);

    EXPECT_EQ(FileBytes().size(), 34U);
    EXPECT_EQ(FileBytes(), kExampleFile);
}

TEST_F(AccountDataFileTest, ReadsTheExampleFileWithItsCreationTime) {
    WriteFile(kExampleFile);
    Open();

    EXPECT_EQ(Store::GetLong("datakey_202", 0), 3);
    // An item is out of time only when its age exceeds the limit: at exactly 10 seconds it is
    // still valid, one tick later it is not. This also shows that the creation time came from the
    // file.
    plat::WallClock::SetFixedNow(startTicks_ + 10 * kSecond);
    EXPECT_FALSE(Store::CheckIsOutTime("datakey_202", 10, false, false));
    plat::WallClock::SetFixedNow(startTicks_ + 10 * kSecond + 1);
    EXPECT_TRUE(Store::CheckIsOutTime("datakey_202", 10, false, false));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
}

// Long values and counts go low byte first, but a double goes high byte first: 1.0 is 3F F0
// followed by six zeros. A text's length counts bytes, not characters, so the single two-byte
// letter is stored with length 2.
TEST_F(AccountDataFileTest, EncodesEachTypeAsTheBufferDoes) {
    Open();
    Store::SetDouble("d", 1.0, false);
    Store::SetString("s", "\xC3\xA9", false);
    // Only the last set asks for a save. A save writes the whole store, so the two earlier items
    // reach the file with it.
    Store::SetBytes("b", Bytes{0xAB}, true);

    const Bytes ticks = {0x00, 0x00, 0x64, 0x09, 0x93, 0x10, 0xD7, 0x08};
    // Keys in the store's order: b, d, s.
    EXPECT_EQ(FileBytes(), Concat({{3, 0, 0, 0},
                                   {1, 0, 'b', 4, 1, 0, 0xAB},
                                   ticks,
                                   {1, 0, 'd', 2, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
                                   ticks,
                                   {1, 0, 's', 3, 2, 0, 0xC3, 0xA9},
                                   ticks}));
}

TEST_F(AccountDataFileTest, ACountOfZeroOpensAnEmptyStore) {
    WriteFile({0, 0, 0, 0});
    Open();

    EXPECT_TRUE(Store::isInit());
    EXPECT_FALSE(Store::HasKey("datakey_202"));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
}

// A save of an emptied store writes a count of zero, four bytes, rather than a file of no length.
// That file must open as an empty store and not bring the key back.
TEST_F(AccountDataFileTest, DeletingTheLastKeySurvivesARestart) {
    WriteFile(kExampleFile);
    Open();

    Store::DeleteKey("datakey_202", true);

    EXPECT_EQ(FileBytes(), (Bytes{0, 0, 0, 0}));
    Restart();
    EXPECT_FALSE(Store::HasKey("datakey_202"));
}

// Covers a value too long for an existing text, the same for bytes, a key that is too long and a
// new key with a value that is too long. Each refusal logs one error and changes nothing, which
// gives the count of 4.
TEST_F(AccountDataFileTest, AKeyOrValueTooLongToCountIsRefusedAndTheOldValueSurvivesARestart) {
    constexpr std::size_t kTooLong = ByteBuffer::kMaxRunBytes + 1;
    const std::string longKey(kTooLong, 'k');
    Open();
    Store::SetString("text", "good", false);
    Store::SetBytes("bytes", Bytes{1}, true);

    Store::SetString("text", std::string(kTooLong, 'x'), true);
    Store::SetBytes("bytes", Bytes(kTooLong, 2), true);
    Store::SetLong(longKey, 1, true);
    Store::SetString("fresh", std::string(kTooLong, 'x'), true);

    EXPECT_EQ(console_.Count(plat::LogType::Error), 4U);
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "\"text\" was not set"));
    EXPECT_EQ(Store::GetString("text", ""), "good");
    Restart();
    EXPECT_EQ(Store::GetString("text", ""), "good");
    EXPECT_EQ(Store::GetBytes("bytes", std::nullopt), Bytes{1});
    EXPECT_FALSE(Store::HasKey(longKey));
    EXPECT_FALSE(Store::HasKey("fresh"));
    // Still 4 after the restart: the refused sets left nothing in the file that reading would
    // complain about.
    EXPECT_EQ(console_.Count(plat::LogType::Error), 4U);
}

// The limit itself is allowed, for the key as well as for the value; one byte more is refused, as
// the test above shows.
TEST_F(AccountDataFileTest, AValueOfExactlyTheCountLimitIsKept) {
    const std::string longest(ByteBuffer::kMaxRunBytes, 'x');
    Open();
    Store::SetString(longest, longest, true);

    Restart();

    EXPECT_EQ(Store::GetString(longest, ""), longest);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
}

// Calls the writer directly, since the setters would refuse such items. "b" has a value that does
// not match its type and "c" is too long, so each logs an error. "d" is left out without one
// because its flag is false. The count must be 1, the number of items written and not the four
// passed in, or a reader would look for items that are not there.
TEST_F(AccountDataFileTest, AnItemTheFileCannotHoldIsLeftOutOfTheCountAndTheBytes) {
    AccountDataManager::DataCache items;
    items["a"] = {"a", SerializeDataType::Long, std::int64_t{3}, true, 0};
    items["b"] = {"b", SerializeDataType::Long, std::string("not a long"), true, 0};
    items["c"] = {"c", SerializeDataType::String, std::string(ByteBuffer::kMaxRunBytes + 1, 'x'), true, 0};
    items["d"] = {"d", SerializeDataType::Double, 0.5, false, 0};

    const Bytes written = AccountDataFile::Write(items);

    EXPECT_EQ(written, Concat({{1, 0, 0, 0}, {1, 0, 'a', 1, 3, 0, 0, 0, 0, 0, 0, 0}, Bytes(8, 0)}));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 2U);
}

// Damage.

struct StoredItem {
    std::string key;
    std::size_t size; // bytes of the item in the file
};

class AccountDamageTest : public AccountStoreFixture {
protected:
    // A file of one item of each type; answers the items in file order with their sizes.
    std::vector<StoredItem> WriteSoundFile() {
        Open();
        Store::SetBytes("a-bytes", Bytes{1, 2, 3}, false);
        Store::SetDouble("b-double", 2.5, false);
        Store::SetLong("c-long", 9, false);
        Store::SetString("d-text", "hello", true);
        Store::Close(false);
        constexpr std::size_t kFixed = 2 + 1 + 8; // key count, type code, creation ticks
        return {{"a-bytes", kFixed + 7 + 2 + 3},
                {"b-double", kFixed + 8 + 8},
                {"c-long", kFixed + 6 + 8},
                {"d-text", kFixed + 6 + 2 + 5}};
    }

    // Reading stops at the first fault, so the surviving items are always a leading run: those
    // below intactCount must be there and the rest must not.
    static void ExpectPresent(const std::vector<StoredItem>& items, std::size_t intactCount) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(Store::HasKey(items[i].key), i < intactCount) << items[i].key;
        }
    }
};

TEST_F(AccountDamageTest, AFileCutAtAnyByteOpensWithTheIntactItems) {
    const std::vector<StoredItem> items = WriteSoundFile();
    const Bytes sound = FileBytes();
    constexpr std::size_t kCountSize = 4;
    ASSERT_EQ(sound.size(), kCountSize + items[0].size + items[1].size + items[2].size + items[3].size);

    for (std::size_t cut = 0; cut < sound.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes truncated(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(cut));
        WriteFile(truncated);
        // The copy left by the previous cut must go first, or it could be taken for the one this
        // cut has to make.
        std::filesystem::remove(DamagedCopyPath());
        console_.Clear();

        Open();

        ASSERT_TRUE(Store::isInit());
        std::size_t intact = 0;
        // Counts the items that end at or before the cut. With a cut at 50 the first item ends at
        // 27 and counts, the second ends at 54 and does not, so one is intact. As the cut stays
        // below the full size, the last item is never complete and items[intact] stays in range.
        for (std::size_t end = kCountSize + items[0].size; intact < items.size() && end <= cut;
             end += items[intact].size) {
            ++intact;
        }
        ExpectPresent(items, intact);
        const bool damaged = cut > 0; // an empty file is an empty store
        EXPECT_EQ(plat::FileSystem::ReadAllBytes(DamagedCopyPath()),
                  damaged ? std::optional<Bytes>(truncated) : std::nullopt);
        EXPECT_EQ(console_.Contains(plat::LogType::Error, "is damaged"), damaged);
        // Init ignores a call while an account is open, so without this close the next pass would
        // not read its own file.
        Store::Close(false);
    }
}

// Losing the last byte costs only "d-text", so three items remain. The next save must write a
// complete file from those and the new key, which then opens without an error.
TEST_F(AccountDamageTest, ASaveAfterRecoveryLeavesASoundFile) {
    const std::vector<StoredItem> items = WriteSoundFile();
    Bytes bytes = FileBytes();
    bytes.resize(bytes.size() - 1);
    WriteFile(bytes);
    Open();
    Store::SetLong("e-new", 1, true);
    console_.Clear();

    Restart();

    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    ExpectPresent(items, 3);
    EXPECT_EQ(Store::GetLong("e-new", 0), 1);
}

TEST_F(AccountDamageTest, OtherDamageKeepsTheItemsBeforeIt) {
    const std::vector<StoredItem> items = WriteSoundFile();
    const Bytes sound = FileBytes();
    // The first item takes 23 bytes after the count, so the second starts at 27. Its type code
    // follows a two-byte length and the eight letters of "b-double", at 37.
    const std::size_t secondItem = 4 + items[0].size;
    const std::size_t typeOfSecond = secondItem + 2 + items[1].key.size();

    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t intact;
    };
    Bytes countTooLarge = sound;
    countTooLarge[0] = 5;
    Bytes negativeCount = sound;
    // The count is signed and stored low byte first, so the top bit of its fourth byte makes it
    // negative. No item can then be read, and none is kept.
    negativeCount[3] = 0x80;
    Bytes unknownType = sound;
    unknownType[typeOfSecond] = 9;
    Bytes noneType = sound;
    noneType[typeOfSecond] = 0;
    Bytes trailing = sound;
    trailing.push_back(0);

    for (const Case& c :
         {Case{"count beyond the items", countTooLarge, 4}, Case{"negative count", negativeCount, 0},
          Case{"unknown type code", unknownType, 1}, Case{"type code None", noneType, 1},
          Case{"bytes after the last item", trailing, 4}}) {
        SCOPED_TRACE(c.name);
        WriteFile(c.bytes);
        console_.Clear();

        Open();

        ASSERT_TRUE(Store::isInit());
        ExpectPresent(items, c.intact);
        // The copy is not removed between cases, so this also shows that new damage replaces an
        // older copy.
        EXPECT_EQ(plat::FileSystem::ReadAllBytes(DamagedCopyPath()), c.bytes);
        EXPECT_TRUE(console_.Contains(plat::LogType::Error, "is damaged"));
        Store::Close(false);
    }
}

} // namespace
} // namespace bingo::test
