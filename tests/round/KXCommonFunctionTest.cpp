/*
 * Checks the item, power-up, album, room level and sound rules of KXCommonFunction against the
 * player's stored data. A typical test writes a known state, calls one method, then reads the
 * holdings back or looks at what the bus delivered. Posts reach the recorder when a frame runs, so
 * the bus tests call Listen first and RunFrames before they count. Making the tool counts for the
 * first time also posts a save, so tests that count saves read a holding, run a frame and clear
 * the record before they measure.
 */
#include "round/KXCommonFunction.h"

#include "data/config/KXConst.h"
#include "data/player/KXSwapValue.h"
#include "framework/ProjectMessage.h"
#include "tests/round/KXCommonFunctionFixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// What the player holds of the kind.
std::int64_t Holding(ItemType type) {
    // Keys, coins and diamonds live in fields of their own; other types are looked up among the
    // tool counts.
    switch (type) {
    case ItemType::Key:
        return KXPlayer::i()->keyCount;
    case ItemType::Coin:
        return PlayerData::i()->coinCount;
    case ItemType::Diamond:
        return PlayerData::i()->diamonCount;
    default:
        return KXDataManager::GetToolsCount(type);
    }
}

std::vector<ItemType> Of(std::span<const ItemType> types) {
    // std::span has no equality operator, so the constants are copied into a vector that can be
    // compared with the lists the code returns.
    return {types.begin(), types.end()};
}

using KXCommonFunctionTest = KXCommonFunctionFixture;

TEST_F(KXCommonFunctionTest, ItemNamesMapOnlyExactNames) {
    struct Case {
        NullableText name;
        ItemType type;
    };
    // The match is exact: another case, a leading space, digits, empty text and null all end as
    // None instead of failing.
    for (const auto& [name, type] :
         {Case{"Coin", ItemType::Coin}, Case{"coin", ItemType::None}, Case{"", ItemType::None},
          Case{"10", ItemType::None}, Case{" Coin", ItemType::None}, Case{"BasicPower", ItemType::BasicPower},
          Case{NullableText(), ItemType::None}}) {
        EXPECT_EQ(KXCommonFunction::ToolsKeyToType(name), type) << name.ValueOr("(null)");
    }
}

TEST_F(KXCommonFunctionTest, ItemKindRules) {
    struct Case {
        ItemType type;
        ItemType payout;
        int autoSelectCount;
        bool isGather;
        bool isPower;
    };
    // The payout is the type an item is credited as: CoinTool becomes Coin, while a type without
    // such a partner maps to itself. Being a power-up does not follow from auto-select:
    // AutoSelect1 is one, AutoSelect3 and AutoSelect4 are not. The group types Power and
    // OtherPower count as power-ups themselves.
    for (const Case& item : {
             Case{ItemType::CoinTool, ItemType::Coin, 0, false, true},
             Case{ItemType::XpTool, ItemType::Xp, 0, false, false},
             Case{ItemType::DiamondTool, ItemType::Diamond, 0, false, true},
             Case{ItemType::BingoTool, ItemType::Bingo, 0, false, true},
             Case{ItemType::AutoSelect1, ItemType::AutoSelect1, 1, false, true},
             Case{ItemType::AutoSelect3, ItemType::AutoSelect3, 3, false, false},
             Case{ItemType::AutoSelect4, ItemType::AutoSelect4, 4, false, false},
             Case{ItemType::HitNumber, ItemType::HitNumber, 0, false, true},
             Case{ItemType::Power, ItemType::Power, 0, true, true},
             Case{ItemType::OtherPower, ItemType::OtherPower, 0, true, true},
             Case{ItemType::Coin, ItemType::Coin, 0, false, false},
             Case{ItemType::None, ItemType::None, 0, false, false},
         }) {
        const std::string name = EnumToText(item.type);
        EXPECT_EQ(KXCommonFunction::ExchangeToolType(item.type), item.payout) << name;
        EXPECT_EQ(KXCommonFunction::GetAutoSelectCount(item.type), item.autoSelectCount) << name;
        // An item is an auto-select tool exactly when its count is above zero, so the table needs
        // no column for it.
        EXPECT_EQ(KXCommonFunction::IsAutoSelectTools(item.type), item.autoSelectCount > 0) << name;
        EXPECT_EQ(KXCommonFunction::IsGatherPower(item.type), item.isGather) << name;
        EXPECT_EQ(KXCommonFunction::IsPower(item.type), item.isPower) << name;
    }
}

TEST_F(KXCommonFunctionTest, GroupsAreTheConstantsUntilShuffled) {
    // GetPowerGather returns a pointer to a list that a group change reorders in place. These
    // comparisons are sensitive to order, so they hold only before such a change.
    EXPECT_EQ(*KXCommonFunction::GetPowerGather(ItemType::Power), Of(KXDataManager::allPowers()));
    EXPECT_EQ(*KXCommonFunction::GetPowerGather(ItemType::BasicPower), Of(KXConst::basicPower));
    EXPECT_EQ(*KXCommonFunction::GetPowerGather(ItemType::SuperPower), Of(KXConst::superPower));
    EXPECT_EQ(*KXCommonFunction::GetPowerGather(ItemType::EpicPower), Of(KXConst::epicPower));
    EXPECT_EQ(*KXCommonFunction::GetPowerGather(ItemType::OtherPower), Of(KXConst::otherPower));
    // A single item is not a group and yields null, so a caller must check before dereferencing.
    EXPECT_EQ(KXCommonFunction::GetPowerGather(ItemType::CoinTool), nullptr);
    EXPECT_EQ(KXCommonFunction::GetPowerGather(ItemType::Coin), nullptr);
}

TEST_F(KXCommonFunctionTest, AGroupChangeReordersTheGroupForLaterReaders) {
    std::vector<ItemType>* basic = KXCommonFunction::GetPowerGather(ItemType::BasicPower);
    std::vector<ItemType> units;
    // The units dealt are also written to the last argument, one entry per unit, which lets the
    // test see the order of dealing as well as the totals.
    KXCommonFunction::ChangeGatherPowerCount(basic, 5, false, &units);

    ASSERT_EQ(KXCommonFunction::GetPowerGather(ItemType::BasicPower), basic) << "the same list, reordered";
    // The shuffle can give any order, so the expected values are built from the list as it stands
    // after the call.
    const std::vector<ItemType> order = *basic;
    EXPECT_THAT(order, UnorderedElementsAreArray(KXConst::basicPower));
    // Five units over three types go round in turn: positions 0, 1, 2, then 0 and 1 again, which
    // leaves holdings of 2, 2 and 1.
    EXPECT_THAT(units, ElementsAre(order[0], order[1], order[2], order[0], order[1]));
    EXPECT_EQ(Holding(order[0]), 2);
    EXPECT_EQ(Holding(order[1]), 2);
    EXPECT_EQ(Holding(order[2]), 1);
    EXPECT_EQ(Of(KXConst::basicPower),
              (std::vector{ItemType::AutoSelect1, ItemType::CoinTool, ItemType::DiamondTool}))
        << "the constants stay";
}

TEST_F(KXCommonFunctionTest, AGroupGivesOrTakesOneOfEachWithoutGoingBelowZero) {
    // CoinTool starts with none, so it is the one to hit zero first when units are taken.
    WriteTools({{ItemType::AutoSelect1, 2}, {ItemType::DiamondTool, 1}});
    // Three units over the three basic types are one each, whatever the shuffle: 2, 0, 1 becomes
    // 3, 1, 2.
    KXCommonFunction::ChangePlayerItemData(ItemType::BasicPower, 3, true, false);
    EXPECT_EQ(Holding(ItemType::AutoSelect1), 3);
    EXPECT_EQ(Holding(ItemType::CoinTool), 1);
    EXPECT_EQ(Holding(ItemType::DiamondTool), 2);

    KXCommonFunction::ChangePlayerItemData(ItemType::BasicPower, -3, true, false);
    // The first taking leaves 2, 0, 1. In the second, CoinTool has nothing to give and stays at 0,
    // and its unit is not charged to another type: AutoSelect1 drops by just one, to 1.
    KXCommonFunction::ChangePlayerItemData(ItemType::BasicPower, -3, true, false);
    EXPECT_EQ(Holding(ItemType::AutoSelect1), 1);
    EXPECT_EQ(Holding(ItemType::CoinTool), 0);
    EXPECT_EQ(Holding(ItemType::DiamondTool), 0);
}

TEST_F(KXCommonFunctionTest, ChangingAnItemReachesItsHoldingAndItsBusId) {
    struct Case {
        ItemType type;
        int count;
        ItemType changed; // None: no holding changes
        int busId;        // 0: nothing posted
    };
    for (const Case& change : {
             // Each holding has its own bus id. XpTool, Map and None must change none of the four
             // holdings and post none of the four ids.
             Case{ItemType::Key, 2, ItemType::Key, ProjectMessage::PlayerKeyCountChange},
             Case{ItemType::Diamond, 5, ItemType::Diamond, ProjectMessage::PlayerDiamonCountChange},
             Case{ItemType::Coin, -100, ItemType::Coin, ProjectMessage::PlayerCoinCountChange},
             Case{ItemType::HitNumber, 2, ItemType::HitNumber, ProjectMessage::PlayerPowerDataChange},
             Case{ItemType::XpTool, 3, ItemType::None, 0},
             Case{ItemType::Map, 1, ItemType::None, 0},
             Case{ItemType::None, 1, ItemType::None, 0},
         }) {
        Listen({ProjectMessage::PlayerKeyCountChange, ProjectMessage::PlayerDiamonCountChange,
                ProjectMessage::PlayerCoinCountChange, ProjectMessage::PlayerPowerDataChange});
        const std::string name = EnumToText(change.type);
        // All four holdings are noted, not just the one under test, so a change that lands on the
        // wrong holding is caught too.
        const std::map<ItemType, std::int64_t> before{{ItemType::Key, Holding(ItemType::Key)},
                                                      {ItemType::Diamond, Holding(ItemType::Diamond)},
                                                      {ItemType::Coin, Holding(ItemType::Coin)},
                                                      {ItemType::HitNumber, Holding(ItemType::HitNumber)}};
        // Reading the holdings can itself post a save, so that post is delivered and dropped
        // before the change is made.
        RunFrames(1);
        bus_->posted.clear();

        KXCommonFunction::ChangePlayerItemData(change.type, change.count, true, true);
        RunFrames(1);

        for (const auto& [type, held] : before) {
            // Only the row's own type may move. Coin with -100 must end exactly 100 lower while
            // keys, diamonds and HitNumber keep their values.
            EXPECT_EQ(Holding(type), held + (type == change.changed ? change.count : 0))
                << name << " changes " << EnumToText(type);
        }
        ASSERT_EQ(bus_->posted.size(), change.busId != 0 ? 1U : 0U) << name;
        if (change.busId != 0) {
            EXPECT_EQ(bus_->posted.front().id, change.busId) << name;
        }
        // Listen runs again for the next row, so the handlers come off here. One left behind could
        // record the same post a second time and upset the count of one.
        MessageManger::instance().RemoveEvent(ProjectMessage::PlayerKeyCountChange);
        MessageManger::instance().RemoveEvent(ProjectMessage::PlayerDiamonCountChange);
        MessageManger::instance().RemoveEvent(ProjectMessage::PlayerCoinCountChange);
        MessageManger::instance().RemoveEvent(ProjectMessage::PlayerPowerDataChange);
    }
}

TEST_F(KXCommonFunctionTest, AGroupChangeSavesOnceEvenForNoUnitsAndNothingForNoGroup) {
    Listen({ProjectMessage::PlayerPowerDataChange});
    // This read is what makes the counts, so their first save falls here and not among the ones
    // measured below.
    EXPECT_EQ(Holding(ItemType::CoinTool), 0);
    RunFrames(1);
    bus_->posted.clear(); // the save of the counts' first making
    std::vector<ItemType> empty;
    KXCommonFunction::ChangeGatherPowerCount(nullptr, 3, true);
    // A null group and an empty one are both accepted and end without a save.
    KXCommonFunction::ChangeGatherPowerCount(&empty, 3, true);
    RunFrames(1);
    EXPECT_EQ(bus_->CountOf(ProjectMessage::PlayerPowerDataChange), 0);

    // A real group saves even when zero units are dealt, so this call accounts for one of the two
    // posts expected below.
    KXCommonFunction::ChangeGatherPowerCount(KXCommonFunction::GetPowerGather(ItemType::EpicPower), 0, true);
    // The 24 units are dealt in turn and give each power-up 2, so the expected value depends on
    // the whole group having twelve types. They are saved together in one post, not one per type.
    KXCommonFunction::ChangeGatherPowerCount(KXCommonFunction::GetPowerGather(ItemType::Power), 24, true);
    RunFrames(1);
    EXPECT_EQ(bus_->CountOf(ProjectMessage::PlayerPowerDataChange), 2);
    for (const ItemType type : KXDataManager::allPowers()) {
        EXPECT_EQ(Holding(type), 2) << EnumToText(type);
    }
}

TEST_F(KXCommonFunctionTest, StacksChangeTheirPowerUpsAndSaveOnce) {
    WriteTools({{ItemType::CoinTool, 1}});
    Listen({ProjectMessage::PlayerPowerDataChange});
    EXPECT_EQ(Holding(ItemType::CoinTool), 1);
    RunFrames(1);
    bus_->posted.clear(); // the save of the counts' first making
    // The name "coin" differs in case from the item's name, so it maps to None and its five units
    // reach no holding.
    const std::vector<ToolsItem> stacks{{ItemType::CoinTool, 2}, {ItemType::HitNumber, 1}, {"coin", 5}};

    KXCommonFunction::ChangePowersCount(stacks, true, true);
    // CoinTool goes from 1 to 3 and HitNumber from 0 to 1.
    EXPECT_EQ(Holding(ItemType::CoinTool), 3);
    EXPECT_EQ(Holding(ItemType::HitNumber), 1);
    KXCommonFunction::ChangePowersCount(stacks, false, true);
    // The first taking brings CoinTool from 3 to 1; the second asks for 2 of the remaining 1 and
    // stops at 0. HitNumber is at 0 after the first and stays there.
    KXCommonFunction::ChangePowersCount(stacks, false, true);
    EXPECT_EQ(Holding(ItemType::CoinTool), 0);
    EXPECT_EQ(Holding(ItemType::HitNumber), 0);
    KXCommonFunction::ChangePowersCount({}, true, true);
    RunFrames(1);
    // Four calls give three posts: one for each call with stacks, however many stacks it has, and
    // none for the empty list.
    EXPECT_EQ(bus_->CountOf(ProjectMessage::PlayerPowerDataChange), 3);
}

TEST_F(KXCommonFunctionTest, RandomPowersComeFromWhatThePlayerOwns) {
    WriteTools({{ItemType::CoinTool, 3}, {ItemType::HitNumber, 1}});
    const std::vector<ToolsItem> owned{{ItemType::CoinTool, 3}, {ItemType::HitNumber, 1}};
    // Five are asked for but only 3 + 1 = 4 are owned, so the result is the full holdings and not
    // an error or a padded list.
    EXPECT_EQ(KXCommonFunction::RandomGetPowers(5), owned) << "owning fewer gives everything owned";

    // The draw is random, so the test checks rules that hold for any result. Three units may come
    // as three CoinTool, or as two CoinTool and one HitNumber.
    for (int draw = 0; draw < 20; ++draw) {
        const std::vector<ToolsItem> picked = KXCommonFunction::RandomGetPowers(3);
        int units = 0;
        for (const ToolsItem& stack : picked) {
            const auto own = std::ranges::find(owned, stack.type, &ToolsItem::type);
            ASSERT_NE(own, owned.end()) << stack.type.ValueOr("(null)");
            // Units are drawn without being put back, so a stack can never exceed what is owned;
            // two HitNumber would break this.
            EXPECT_LE(stack.count, own->count);
            units += stack.count;
        }
        EXPECT_EQ(units, 3);
    }
    // Drawing only chooses. Whoever uses the result has to take the units off the holdings
    // separately.
    EXPECT_EQ(Holding(ItemType::CoinTool), 3) << "the holdings stay";
    EXPECT_EQ(Holding(ItemType::HitNumber), 1);
}

TEST_F(KXCommonFunctionTest, ABundleDealsUnitsInTurnOverTheShuffledGroup) {
    const std::vector<ToolsItem> bundle = KXCommonFunction::RandomCreatePowers(KXConst::superPower, 6);
    std::vector<int> counts;
    std::vector<ItemType> types;
    for (const ToolsItem& stack : bundle) {
        counts.push_back(stack.count);
        types.push_back(KXCommonFunction::ToolsKeyToType(stack.type));
    }
    // Six units over four types: one each, then a second for the first two, so the counts are 2,
    // 2, 1, 1 in shuffled order. Which type comes first is random, so the types are compared
    // without order.
    EXPECT_THAT(counts, ElementsAre(2, 2, 1, 1));
    EXPECT_THAT(types, UnorderedElementsAreArray(KXConst::superPower));

    EXPECT_TRUE(KXCommonFunction::RandomCreatePowers({}, 3).empty()) << "an empty group makes nothing";
    EXPECT_TRUE(KXCommonFunction::RandomCreatePowers(KXConst::superPower, 0).empty());
}

TEST_F(KXCommonFunctionTest, AlbumCardsAreDrawnOnlyFromNamedRows) {
    std::set<std::pair<int, int>> drawn;
    // With 200 draws over three possible cards it is very unlikely that one never turns up, so the
    // set below can be compared for equality. The set also folds the repeats.
    for (const CardReward& card : KXCommonFunction::RandomGetCardReward(200)) {
        // A card drawn twice comes back as two rewards of one, not as one reward of two.
        EXPECT_EQ(card.count, 1);
        drawn.emplace(card.level, card.index);
    }
    EXPECT_EQ(drawn, (std::set<std::pair<int, int>>{{1, 0}, {1, 1}, {3, 0}}));
    EXPECT_TRUE(KXCommonFunction::RandomGetCardReward(0).empty());
}

TEST_F(KXCommonFunctionTest, AnAlbumWithoutNamedRowsGivesNoCards) {
    // Both rows lack names, so there is nothing to draw from. Asking for three must still return,
    // with an empty list.
    WriteAlbum({{1, 0, {}, {}}, {2, 0, {}, {}}});
    EXPECT_TRUE(KXCommonFunction::RandomGetCardReward(3).empty());
}

TEST_F(KXCommonFunctionTest, AlbumCardsAreAddedAndSavedOnce) {
    // The first two entries name the same card, level 1 index 1, so their counts add up: 1 + 2 =
    // 3.
    KXCommonFunction::ChangeCardCollectData(
        std::vector<CardReward>{{1, 1, 1}, {1, 1, 2}, {3, 0, 1}, {9, 0, 1}});
    const auto album = KXCardCollectData::i();
    EXPECT_EQ(album->GetCardCount(1, 1), 3);
    EXPECT_EQ(album->GetCardCount(3, 0), 1);
    EXPECT_EQ(album->GetCardCount(1, 0), 0);

    // Dropping the loaded album makes the next i() load it again, so the 3 below has to come from
    // the save and not from memory. That is why i() is called afresh instead of using the pointer
    // above.
    KXCardCollectData::DropLoaded();
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(1, 1), 3) << "the album was saved";
}

TEST_F(KXCommonFunctionTest, TheOpenLevelIsTheFirstRoomReachingThePlayerLevel) {
    // Each limit is tried on both sides: 1 gives room 1 and 2 gives room 2, 5 gives room 2 and 6
    // gives room 3. Player level 0 falls into the first room, and 11 stays in room 3.
    for (const auto& [playerLevel, level] :
         {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}, std::pair{5, 2}, std::pair{6, 3},
          std::pair{10, 3}, std::pair{11, 3}}) {
        EXPECT_EQ(KXCommonFunction::GetOpenLevel(playerLevel), level) << playerLevel;
    }
}

TEST_F(KXCommonFunctionTest, PackingSumsStacksByNameInOrderOfFirstAppearance) {
    // Coin adds up to 2 + 3 = 5 and Key to 1 + 4 = 5. The unknown name "coin" adds up to 1 + 2 = 3
    // and comes out under None, so its own text is not kept. Coin leads because it was seen first.
    const std::vector<ToolsItem> stacks{{ItemType::Coin, 2}, {ItemType::Key, 1}, {ItemType::Coin, 3},
                                        {"coin", 1},         {"coin", 2},        {ItemType::Key, 4}};
    EXPECT_THAT(
        KXCommonFunction::PackToolItem(stacks),
        ElementsAre(ToolsItem(ItemType::Coin, 5), ToolsItem(ItemType::Key, 5), ToolsItem(ItemType::None, 3)));
    EXPECT_TRUE(KXCommonFunction::PackToolItem({}).empty());
}

TEST_F(KXCommonFunctionTest, AlbumChangesPostTheirLevelAndIndex) {
    Listen({ProjectMessage::OnPlayerCardDataChange});
    struct Case {
        int level;
        int index;
        std::optional<std::vector<int>> payload;
    };
    // The payload is the level followed by the index. A negative index is left out, and a negative
    // level leaves out everything, even a usable index such as the 2 in the last case.
    const std::vector<Case> cases{
        {3, 1, std::vector{3, 1}}, {3, -1, std::vector{3}}, {-1, -1, std::nullopt}, {-1, 2, std::nullopt}};
    for (const Case& change : cases) {
        KXCommonFunction::SendCardDataChange(change.level, change.index);
    }
    RunFrames(1);
    // A change without a payload is still posted, and posts arrive in the order sent, so position
    // at pairs each post with its case.
    ASSERT_EQ(bus_->posted.size(), cases.size());
    for (std::size_t at = 0; at < cases.size(); ++at) {
        const std::any& payload = bus_->posted[at].payload;
        if (cases[at].payload) {
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // wrong payload type fails the test cleanly before the value is read.
            ASSERT_TRUE(std::any_cast<std::vector<int>>(&payload) != nullptr) << at;
            EXPECT_EQ(std::any_cast<std::vector<int>>(payload), *cases[at].payload) << at;
        } else {
            EXPECT_FALSE(payload.has_value()) << at;
        }
    }
}

TEST_F(KXCommonFunctionTest, TheRightHandViewTogglesAndIsAnnounced) {
    Listen({ProjectMessage::GameInRightShowTypeChange});
    // The two toggles presume a start in the side panel view: the first switches to the called
    // numbers and the second returns.
    KXCommonFunction::ChangeGameInRightShowType();
    EXPECT_EQ(KXSwapValue::gameInRightShowType, KXSwapValue::kCalledNumbersView);
    KXCommonFunction::ChangeGameInRightShowType();
    EXPECT_EQ(KXSwapValue::gameInRightShowType, KXSwapValue::kSidePanelView);
    RunFrames(1);
    // Both toggles happen before a single frame, and both posts arrive: equal messages in one
    // frame are not merged.
    EXPECT_EQ(bus_->CountOf(ProjectMessage::GameInRightShowTypeChange), 2);
}

TEST_F(KXCommonFunctionTest, ACalledNumberSpeaksItsColumnLetter) {
    // The first and last number of each column, where a wrong border would show. Each letter
    // covers fifteen numbers, so 15 still says b and 16 already says i.
    const std::vector<std::pair<int, std::string>> voices{{1, "b1"},   {15, "b15"}, {16, "i16"}, {30, "i30"},
                                                          {31, "n31"}, {45, "n45"}, {46, "g46"}, {60, "g60"},
                                                          {61, "o61"}, {75, "o75"}};
    std::vector<std::string> expected;
    for (const auto& [number, voice] : voices) {
        // The clip is stored under the numbers folder, while the recorder reports just its last
        // part, so the expected list holds "b1" and not "numbers/b1".
        WriteClips({"numbers/" + voice});
        expected.push_back(voice);
    }
    for (const auto& [number, voice] : voices) {
        KXCommonFunction::PlayCallNumberSound(number);
    }
    EXPECT_EQ(device_.Clips(plat::RecordingAudioBackend::Kind::OneShot), expected);
}

TEST_F(KXCommonFunctionTest, ANumberOffTheCardIsLoggedAndSilent) {
    // These are the clips that 0 or 76 would play if numbers were pulled back to the nearest valid
    // one. Since they exist, silence shows that such numbers are refused.
    WriteClips({"numbers/b1", "numbers/o75"});
    for (const int number : {0, -1, 76, 1000}) {
        KXCommonFunction::PlayCallNumberSound(number);
        EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "the number " + std::to_string(number)))
            << number;
    }
    EXPECT_TRUE(device_.Clips(plat::RecordingAudioBackend::Kind::OneShot).empty());
}

} // namespace
} // namespace bingo::test
