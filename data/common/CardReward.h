#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>

namespace bingo {

// One album card: its level (from 1), its place within the level (from 0) and a number of copies.
struct CardReward {
    static constexpr std::int32_t kDefaultCount = 1;

    std::int32_t level = 0;
    std::int32_t index = 0;
    std::int32_t count = kDefaultCount;

    CardReward() = default;
    CardReward(std::int32_t cardLevel, std::int32_t cardIndex, std::int32_t cardCount = kDefaultCount);

    bool operator==(const CardReward&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("level", &CardReward::level), Field("index", &CardReward::index),
                          Field("count", &CardReward::count)};
    }
};

} // namespace bingo
