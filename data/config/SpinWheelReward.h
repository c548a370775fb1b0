#pragma once

#include "data/common/SpinWheelRewardType.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string_view>
#include <tuple>

namespace bingo {

// One slot of a spin wheel.
struct SpinWheelReward {
    static constexpr std::string_view kTableName = "SpinWheelReward";
    static constexpr float kDefaultProbability = 1.0F;

    SpinWheelRewardType type = SpinWheelRewardType::Coin;
    std::int32_t count = 0;
    float probability = kDefaultProbability; // the slot's weight in the pick

    static constexpr auto Fields() {
        using R = SpinWheelReward;
        return std::tuple{Field("type", &R::type), Field("count", &R::count),
                          Field("probability", &R::probability)};
    }
};

} // namespace bingo
