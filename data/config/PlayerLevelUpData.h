#pragma once

#include "data/common/RangeToolsItem.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// One band of player levels, both ends included: what reaching a level of the band takes and pays.
struct PlayerLevelUpData {
    static constexpr std::string_view kTableName = "PlayerLevelUpData";

    std::int32_t index = 0;
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    std::int32_t needPlayTimes = 0; // rounds to play at the level below
    std::int32_t needXp = 0;
    std::vector<RangeToolsItem> rewardItems;

    static constexpr auto Fields() {
        using R = PlayerLevelUpData;
        return std::tuple{Field("index", &R::index),       Field("minLevel", &R::minLevel),
                          Field("maxLevel", &R::maxLevel), Field("needPlayTimes", &R::needPlayTimes),
                          Field("needXp", &R::needXp),     Field("rewardItems", &R::rewardItems)};
    }
};

} // namespace bingo
