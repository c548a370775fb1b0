/*
 * Groups the slots of one wheel under an index; the row is nested, since rewardItems holds
 * SpinWheelReward values that describe their own members through their own Fields().
 */
#pragma once

#include "data/config/SpinWheelReward.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// One spin wheel: its slots in order.
struct SpinWheelRewards {
    static constexpr std::string_view kTableName = "SpinWheelRewards";

    std::int32_t index = 0;
    std::vector<SpinWheelReward> rewardItems;

    static constexpr auto Fields() {
        return std::tuple{Field("index", &SpinWheelRewards::index),
                          Field("rewardItems", &SpinWheelRewards::rewardItems)};
    }
};

} // namespace bingo
