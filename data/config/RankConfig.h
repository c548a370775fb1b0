#pragma once

#include "data/common/ToolsItem.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// One season rank bracket, best first.
struct RankConfig {
    static constexpr std::string_view kTableName = "RankConfig";

    std::int32_t index = 0;
    float rankRange = 0.0F; // upper bound of rank / ranked players
    std::int32_t points = 0;
    std::vector<ToolsItem> rewards; // entry 0 gems, entry 1 box draws

    static constexpr auto Fields() {
        using R = RankConfig;
        return std::tuple{Field("index", &R::index), Field("rankRange", &R::rankRange),
                          Field("points", &R::points), Field("rewards", &R::rewards)};
    }
};

} // namespace bingo
