/*
 * Checks the changes made to keys, break-egg savings, the extra selection and the dauber through
 * KXPlayerDataManager. Values live in the KXPlayer and KXOther documents: getters fill in a
 * missing value and save it, while changes work on the document in memory and then save or post a
 * message. The tests tell the two apart by reading the PlayerData version, the stored text and the
 * messages recorded on the bus.
 */
#include "data/player/KXPlayerDataManager.h"

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "framework/ProjectMessage.h"
#include "framework/SampleDataKey.h"
#include "tests/data/player/InventoryFixture.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/NullableText.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;

class KXPlayerDataManagerTest : public InventoryFixture {};

TEST_F(KXPlayerDataManagerTest, KeysChangeByAnyAmountAndReportTheCountBefore) {
    Listen({ProjectMessage::PlayerKeyCountChange});
    const std::int64_t version = PlayerData::i()->version;

    // A change of 0 raises no version although both flags are set.
    KXPlayerDataManager::ChangeKeyCount(0, true, true);
    EXPECT_EQ(KXPlayer::i()->keyCount, 5);
    EXPECT_EQ(PlayerData::i()->version, version) << "0 saves nothing";

    // The first flag posts the message and the second saves. Here 5 - 7 gives -2, which is posted
    // but not saved.
    KXPlayerDataManager::ChangeKeyCount(-7, true, false);
    EXPECT_EQ(KXPlayer::i()->keyCount, -2) << "no floor";
    EXPECT_EQ(PlayerData::i()->version, version);

    // This call saves without posting: -2 + 3 gives 1, and the version rises by one.
    KXPlayerDataManager::ChangeKeyCount(3, false, true);
    EXPECT_EQ(KXPlayer::i()->keyCount, 1);
    EXPECT_EQ(PlayerData::i()->version, version + 1);
    // The bus delivers on a frame, so one must run before the recorder is read. The single message
    // carries 5, the count before the -7.
    RunFrames(1);
    EXPECT_THAT(recorder_->posted, ElementsAre(BusRecorder::Posted{ProjectMessage::PlayerKeyCountChange, 5}));
}

TEST_F(KXPlayerDataManagerTest, TheSavingsStartFromTheDefaultsAndAreSaved) {
    const std::vector<ToolsItem> defaults{{ItemType::Diamond, 50}, {ItemType::Coin, 5000}};
    // The first read finds no savings, so it copies the defaults into the player's document and
    // saves them.
    EXPECT_EQ(KXPlayerDataManager::GetPlayerBreakEggSave(), defaults);
    EXPECT_EQ(KXPlayer::i()->playerBreakEggSave, defaults);
    EXPECT_THAT(Stored(SampleDataKey::KXPlayerDatakey),
                HasSubstr(R"("playerBreakEggSave":[{"type":"Diamond")"));

    // This brings the player's coins to 8000. If the list shared its entries with the defaults,
    // the next read would give 8000 instead of 5000.
    KXPlayerDataManager::ChangeBreakEggSave(ItemType::Coin, 3000, false);
    KXPlayer::i()->playerBreakEggSave.reset(); // paid out
    EXPECT_EQ(KXPlayerDataManager::GetPlayerBreakEggSave(), defaults)
        << "the defaults themselves never change";
    // The list is now present but empty, which is a different state from the reset one above.
    KXPlayer::i()->playerBreakEggSave.emplace();
    EXPECT_EQ(KXPlayerDataManager::GetPlayerBreakEggSave(), defaults) << "an empty list starts again too";
}

TEST_F(KXPlayerDataManagerTest, SavingsAreHeldAtTheirCaps) {
    struct Case {
        ItemType type;
        std::int32_t saved;
        std::int32_t added;
        std::int32_t left;
    };
    // Coins stop at 20000 and diamonds at 200, so 19950 + 100 gives 20000 and 199 + 2 gives 200.
    // Savings already at the cap stay there even for a negative change, while below it nothing
    // stops them from going under zero: 100 - 500 gives -400.
    for (const Case& sample :
         {Case{ItemType::Coin, 20000, 100, 20000}, Case{ItemType::Coin, 19950, 100, 20000},
          Case{ItemType::Coin, 5000, 100, 5100}, Case{ItemType::Coin, 20000, -500, 20000},
          Case{ItemType::Coin, 100, -500, -400}, Case{ItemType::Coin, 25000, 1, 20000},
          Case{ItemType::Diamond, 198, 2, 200}, Case{ItemType::Diamond, 199, 2, 200}}) {
        // The list is replaced for each case, so front() is the entry under test.
        KXPlayer::i()->playerBreakEggSave = std::vector<ToolsItem>{{sample.type, sample.saved}};
        KXPlayerDataManager::ChangeBreakEggSave(sample.type, sample.added, false);
        EXPECT_EQ(KXPlayer::i()->playerBreakEggSave->front().count, sample.left)
            << EnumToText(sample.type) << " " << sample.saved << " + " << sample.added;
    }
}

TEST_F(KXPlayerDataManagerTest, ASavingsChangeIsAlwaysSavedAndOtherKindsAreIgnored) {
    // This read fills in and saves the defaults, so it must come before the version is noted.
    static_cast<void>(KXPlayerDataManager::GetPlayerBreakEggSave());
    const std::int64_t version = PlayerData::i()->version;

    // The kind is tried first without an entry in the list and then with one; neither call changes
    // a count or saves.
    KXPlayerDataManager::ChangeBreakEggSave(ItemType::Key, 5, true);
    KXPlayer::i()->playerBreakEggSave->push_back({ItemType::Key, 1});
    KXPlayerDataManager::ChangeBreakEggSave(ItemType::Key, 5, true);
    EXPECT_EQ(KXPlayer::i()->playerBreakEggSave->back().count, 1) << "a kind without a cap";
    EXPECT_EQ(PlayerData::i()->version, version);

    // The version rises although the flag is false. Diamonds lead the default list, so front()
    // holds 50 + 2 = 52 after the restart.
    KXPlayerDataManager::ChangeBreakEggSave(ItemType::Diamond, 2, false);
    EXPECT_EQ(PlayerData::i()->version, version + 1);
    Restart();
    EXPECT_EQ(KXPlayer::i()->playerBreakEggSave->front(), ToolsItem(ItemType::Diamond, 52))
        << "written to the file";
}

TEST_F(KXPlayerDataManagerTest, TheExtraSelectionStartsAsTheOtherGroup) {
    EXPECT_THAT(KXPlayerDataManager::GetBuyOtherItemSelect(),
                ElementsAre(ItemType::PreventBadBingo, ItemType::HitNumber));
    // This selection is stored as numbers, whereas the savings store their kind by name.
    EXPECT_THAT(Stored(SampleDataKey::KXOtherDatakey), HasSubstr(R"("buyOtherSelectItem":[26,27])"));
    KXOther::i()->buyOtherSelectItem = std::vector{ItemType::HitNumber};
    EXPECT_THAT(KXPlayerDataManager::GetBuyOtherItemSelect(), ElementsAre(ItemType::HitNumber));
}

TEST_F(KXPlayerDataManagerTest, TheDauberNameIsTakenFromItsStyleOnce) {
    KXOther::i()->useDaudIndex = 2;
    EXPECT_EQ(KXPlayerDataManager::GetUseDaudName(), "daub_heart");
    EXPECT_THAT(Stored(SampleDataKey::KXOtherDatakey), HasSubstr(R"("useDaudName":"daub_heart")"));
    // The index now points at another style, but the stored name wins until it is cleared.
    KXOther::i()->useDaudIndex = 1;
    EXPECT_EQ(KXPlayerDataManager::GetUseDaudName(), "daub_heart") << "a stored name is kept";

    KXOther::i()->useDaudName.clear();
    // The fixture's table has only styles 1 and 2, so 7 finds none. The name was cleared in memory
    // only, and the stored document still shows the old one because this call writes nothing.
    KXOther::i()->useDaudIndex = 7;
    EXPECT_EQ(KXPlayerDataManager::GetUseDaudName(), "");
    EXPECT_THAT(Stored(SampleDataKey::KXOtherDatakey), HasSubstr(R"("useDaudName":"daub_heart")"))
        << "nothing stored without a style";
}

TEST_F(KXPlayerDataManagerTest, TheDauberColourFollowsTheChosenIndex) {
    const plat::Color purple = KXPlayerDataManager::GetUseDaudColor(); // index 4, "#c44bf3"
    // Each pair of hex digits becomes a channel from 0 to 1: c4 is 196, 4b is 75 and f3 is 243,
    // each divided by 255.
    EXPECT_THAT(purple.r, FloatEq(196.0F / 255.0F));
    EXPECT_THAT(purple.g, FloatEq(75.0F / 255.0F));
    EXPECT_THAT(purple.b, FloatEq(243.0F / 255.0F));
    EXPECT_EQ(purple.a, 1.0F);

    KXOther::i()->daudUseColorIndex = 7; // "#797979"
    const plat::Color grey = KXPlayerDataManager::GetUseDaudColor();
    EXPECT_THAT(grey.r, FloatEq(121.0F / 255.0F));
    EXPECT_EQ(grey.r, grey.b);
    // Index 7 still has a colour and 8 does not; alpha 0 marks the missing colour, since a found
    // one has alpha 1.
    KXOther::i()->daudUseColorIndex = 8;
    EXPECT_EQ(KXPlayerDataManager::GetUseDaudColor().a, 0.0F) << "no colour outside the table";
}

} // namespace
} // namespace bingo::test
