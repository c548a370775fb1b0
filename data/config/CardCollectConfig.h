#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// One album level: per card, the copies needed and the card's name.
struct CardCollectConfig {
    static constexpr std::string_view kTableName = "CardCollectConfig";

    std::int32_t level = 0;  // from 1
    std::int32_t reward = 0; // gems for claiming the level
    std::vector<std::int32_t> target;
    std::vector<std::string> names;

    static constexpr auto Fields() {
        using R = CardCollectConfig;
        return std::tuple{Field("level", &R::level), Field("reward", &R::reward), Field("target", &R::target),
                          Field("names", &R::names)};
    }
};

} // namespace bingo
