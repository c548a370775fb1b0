/*
 * Gives each item kind a fixed number and a text name, the two forms in which kinds are stored.
 * EnumEntries exposes the table to code that converts between them, such as the EnumToText call in
 * the ToolsItem constructor.
 */
#pragma once

#include "toolkit/base/EnumNames.h"

#include <array>
#include <cstdint>
#include <span>

namespace bingo {

// Every kind of item, currency, power-up and reward. Item stacks, the tools document and the power-up counts
// write it by name; records and table data by number.
enum class ItemType : std::int32_t {
    // The starting type of RangeToolsItem and ToolsItemDetail, so an unfilled entry names no real
    // kind.
    None = 0,
    Coin = 1,
    Diamond = 2,
    Power = 3,
    Key = 4,
    Bingo = 5,
    Map = 6,
    BetType = 7,
    Box = 8,
    Xp = 9,
    CoinTool = 10,
    XpTool = 11,
    DiamondTool = 12,
    AutoSelect1 = 13,
    AutoSelect2 = 14,
    AutoSelect3 = 15,
    AutoSelect4 = 16,
    DoubleXp = 17,
    DoubleCoin = 18,
    RapidyPower = 19,
    DoubleAllWin = 20,
    AddNumber2 = 21,
    BackBet = 22,
    BingoTool = 23,
    DaudAnyOne = 24,
    SlotsTool = 25,
    PreventBadBingo = 26,
    HitNumber = 27,
    BasicPower = 28,
    SuperPower = 29,
    EpicPower = 30,
    OtherPower = 31,
    Card = 32,
    // Numbers run from 0 to 33 without a gap. Since stored data holds them, a new kind belongs at
    // the end with 34; inserting one earlier would change the meaning of saved numbers.
    Task = 33,
};

// The texts are stored data too, so renaming one breaks what was written with it. A kind left out
// here would be written by ToolsItem as its decimal number.
inline constexpr auto kItemTypeNames = std::to_array<EnumEntry<ItemType>>({
    {ItemType::None, "None"},
    {ItemType::Coin, "Coin"},
    {ItemType::Diamond, "Diamond"},
    {ItemType::Power, "Power"},
    {ItemType::Key, "Key"},
    {ItemType::Bingo, "Bingo"},
    {ItemType::Map, "Map"},
    {ItemType::BetType, "BetType"},
    {ItemType::Box, "Box"},
    {ItemType::Xp, "Xp"},
    {ItemType::CoinTool, "CoinTool"},
    {ItemType::XpTool, "XpTool"},
    {ItemType::DiamondTool, "DiamondTool"},
    {ItemType::AutoSelect1, "AutoSelect1"},
    {ItemType::AutoSelect2, "AutoSelect2"},
    {ItemType::AutoSelect3, "AutoSelect3"},
    {ItemType::AutoSelect4, "AutoSelect4"},
    {ItemType::DoubleXp, "DoubleXp"},
    {ItemType::DoubleCoin, "DoubleCoin"},
    {ItemType::RapidyPower, "RapidyPower"},
    {ItemType::DoubleAllWin, "DoubleAllWin"},
    {ItemType::AddNumber2, "AddNumber2"},
    {ItemType::BackBet, "BackBet"},
    {ItemType::BingoTool, "BingoTool"},
    {ItemType::DaudAnyOne, "DaudAnyOne"},
    {ItemType::SlotsTool, "SlotsTool"},
    {ItemType::PreventBadBingo, "PreventBadBingo"},
    {ItemType::HitNumber, "HitNumber"},
    {ItemType::BasicPower, "BasicPower"},
    {ItemType::SuperPower, "SuperPower"},
    {ItemType::EpicPower, "EpicPower"},
    {ItemType::OtherPower, "OtherPower"},
    {ItemType::Card, "Card"},
    {ItemType::Task, "Task"},
});

constexpr std::span<const EnumEntry<ItemType>> EnumEntries(ItemType /*tag*/) {
    return kItemTypeNames;
}

} // namespace bingo
