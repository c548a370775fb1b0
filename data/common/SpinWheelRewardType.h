/*
 * Numbers the kinds of daily-spin slot and pairs each with its name for lookup through
 * EnumEntries.
 */
#pragma once

#include "toolkit/base/EnumNames.h"

#include <array>
#include <cstdint>
#include <span>

namespace bingo {

// The kind of a daily-spin slot.
enum class SpinWheelRewardType : std::int32_t {
    // These numbers differ from ItemType even where names match: Coin is 0 here and 1 there,
    // EpicPower 3 and 30. Convert case by case, never by a cast.
    Coin = 0,
    Diamond = 1,
    BasicSuperPower = 2,
    EpicPower = 3,
    OtherPower = 4,
    Wheel2 = 5,
    Wheel3 = 6,
};

inline constexpr auto kSpinWheelRewardTypeNames = std::to_array<EnumEntry<SpinWheelRewardType>>({
    {SpinWheelRewardType::Coin, "Coin"},
    {SpinWheelRewardType::Diamond, "Diamond"},
    {SpinWheelRewardType::BasicSuperPower, "BasicSuperPower"},
    {SpinWheelRewardType::EpicPower, "EpicPower"},
    {SpinWheelRewardType::OtherPower, "OtherPower"},
    {SpinWheelRewardType::Wheel2, "Wheel2"},
    {SpinWheelRewardType::Wheel3, "Wheel3"},
});

constexpr std::span<const EnumEntry<SpinWheelRewardType>> EnumEntries(SpinWheelRewardType /*tag*/) {
    return kSpinWheelRewardTypeNames;
}

} // namespace bingo
