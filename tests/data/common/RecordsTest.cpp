/*
 * Fixes the JSON text of the small item, reward and message records and checks that decoding gives
 * equal records back. Comparing whole strings pins the field names, their order and the form of
 * each value. The form of the item kind matters most: some records write it by name and others by
 * number, through the name table of ItemType that the first test walks.
 */
#include "data/common/BatchMessageItem.h"
#include "data/common/CardReward.h"
#include "data/common/ItemType.h"
#include "data/common/RangeToolsItem.h"
#include "data/common/ToolsItem.h"
#include "data/common/ToolsItemDetail.h"
#include "data/common/ToolsItemPro.h"
#include "data/common/UserPointItem.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using MJ = MiniJsonExtensions;

// The highest number in ItemType. The values run from 0 without gaps, so the test expects 34
// names; a value added at the end needs this raised to be covered.
constexpr std::int32_t kLastItemType = 33;

TEST(ItemType, NamesEveryValueOnceAndOnlyExactNamesMapBack) {
    std::set<std::string_view> names;
    for (std::int32_t number = 0; number <= kLastItemType; ++number) {
        const auto name = EnumName(static_cast<ItemType>(number));
        ASSERT_TRUE(name.has_value()) << number;
        names.insert(*name);
        EXPECT_EQ(EnumFromName<ItemType>(*name), static_cast<ItemType>(number));
    }
    // The set drops repeats, so a name shared by two values would make it smaller than 34.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kLastItemType + 1));
    EXPECT_EQ(EnumFromName<ItemType>("Coin"), ItemType::Coin);
    // The lookup ignores neither case nor spaces, and it does not accept a number written as text.
    for (const char* text : {"coin", "", "1", " Coin"}) {
        EXPECT_FALSE(EnumFromName<ItemType>(text).has_value()) << text;
    }
}

TEST(ToolsItem, WritesItsKindByName) {
    EXPECT_EQ(MJ::NewToJson(ToolsItem(ItemType::Coin, 500)), R"({"type":"Coin","count":500})");
    EXPECT_EQ(MJ::NewToJson(ToolsItem("Key", 2)), R"({"type":"Key","count":2})");
    EXPECT_EQ(MJ::NewToJson(ToolsItem()), R"({"type":null,"count":0})");
}

TEST(ToolsItem, AKindWithoutANameBecomesDigitsThatMapBackToNone) {
    const ToolsItem item(static_cast<ItemType>(99), 1);
    // The digits keep the unknown number visible in the JSON, but no name matches "99", so the
    // lookup is empty and the fallback gives None.
    EXPECT_EQ(item.type, NullableText("99"));
    EXPECT_EQ(EnumFromName<ItemType>(item.type.Value()).value_or(ItemType::None), ItemType::None);
}

TEST(ToolsItem, ReadsBackFromItsJson) {
    // The second item is a default one, so the null kind has to survive the round trip as well.
    const std::vector<ToolsItem> items{{ItemType::AutoSelect2, 3}, {}};
    EXPECT_EQ(MJ::NewDecodeJosn<std::vector<ToolsItem>>(MJ::NewToJson(items)), items);
}

TEST(ToolsItemPro, HasTheStackFormsAndItsWeights) {
    ToolsItemPro entry(ItemType::Diamond, 4);
    // One half is exact in binary, so its JSON text is short and equality after decoding is
    // reliable.
    entry.prob = 0.5F;
    entry.countMin = 1;
    entry.countMax = 3;
    const std::string json = MJ::NewToJson(entry);
    EXPECT_EQ(json, R"({"type":"Diamond","count":4,"prob":0.5,"countMin":1,"countMax":3})");
    EXPECT_EQ(MJ::NewDecodeJosn<ToolsItemPro>(json), entry);
    EXPECT_TRUE(ToolsItemPro().type.IsNull());
}

TEST(ToolsItemDetail, WritesItsKindByNumberAndAnEmptyDetail) {
    EXPECT_EQ(MJ::NewToJson(ToolsItemDetail(ItemType::Power, 2)), R"({"type":3,"count":2,"detail":""})");
    // The detail is itself JSON kept as a string, hence the escaped quotes in the expected text.
    // Inside it the kind is a name, while the outer record uses the number 3.
    const ToolsItemDetail powers(ItemType::Power, 1,
                                 MJ::NewToJson(std::vector{ToolsItem(ItemType::HitNumber, 1)}));
    EXPECT_EQ(MJ::NewToJson(powers),
              R"({"type":3,"count":1,"detail":"[{\"type\":\"HitNumber\",\"count\":1}]"})");
    EXPECT_EQ(MJ::NewDecodeJosn<ToolsItemDetail>(MJ::NewToJson(powers)), powers);
}

TEST(CardReward, CountsOneUnlessGiven) {
    EXPECT_EQ(CardReward().count, 1);
    EXPECT_EQ(MJ::NewToJson(CardReward(2, 4)), R"({"level":2,"index":4,"count":1})");
    EXPECT_EQ(CardReward(2, 4, 3).count, 3);
    // A field missing from the JSON keeps the record's default, here a count of 1.
    EXPECT_EQ(MJ::NewDecodeJosn<CardReward>(R"({"level":2,"index":4})"), CardReward(2, 4));
}

TEST(RangeToolsItem, ReadsItsKindFromANumberOrAName) {
    // Both texts must give this one record: kind 1 and "Coin" are the same value, and a
    // whole-number probability is accepted for a float.
    const RangeToolsItem expected{ItemType::Coin, 1.0F, 5, 9};
    EXPECT_EQ(MJ::NewDecodeJosn<RangeToolsItem>(R"({"type":1,"probability":1,"countMin":5,"countMax":9})"),
              expected);
    EXPECT_EQ(
        MJ::NewDecodeJosn<RangeToolsItem>(R"({"type":"Coin","probability":1.0,"countMin":5,"countMax":9})"),
        expected);
}

TEST(UserPointItem, ReadsItsPlayerByFieldName) {
    const auto item = MJ::NewDecodeJosn<UserPointItem>(
        R"({"Player":{"uniqueId":"u1","gameId":"g1","name":"Ann","headPicPath":"","playerLevel":3,"playerType":1},)"
        R"("Point":120,"Rank":2})");
    ASSERT_TRUE(item.has_value() && item->Player.has_value());
    EXPECT_EQ(item->Player->gameId, "g1");
    EXPECT_EQ(item->Player->playerLevel, 3);
    EXPECT_EQ(item->Point, 120);
    EXPECT_EQ(item->Rank, 2);
    // A record without a player writes null and keeps the key.
    EXPECT_EQ(MJ::NewToJson(UserPointItem{}), R"({"Player":null,"Point":0,"Rank":0})");
}

TEST(BatchMessageItem, WritesItsAddresseeAndContent) {
    EXPECT_EQ(MJ::NewToJson(std::vector{BatchMessageItem("g7", "hi")}),
              R"([{"GameId":"g7","Content":"hi"}])");
}

} // namespace
} // namespace bingo
