#pragma once

#include "data/common/ToolsItem.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// One room ("level") of the lobby.
struct GameLevelConfig {
    static constexpr std::string_view kTableName = "GameLevelConfig";

    std::int32_t level = 0; // the room number
    std::string levelName;
    std::int32_t cost = 0; // gems per card for one bet unit
    std::string payoutsDiamon;
    std::string payoutsCoin;
    std::string payoutsXp;
    std::int32_t mapCount = 0;         // pieces of the room's puzzle map
    std::vector<ToolsItem> mapRewards; // puzzle reward: entry 0 gems, entry 1 coins
    std::int32_t unLockLevel = 0;      // player level that opens the room
    std::int32_t clickNumberExp = 0;   // experience per daubed number
    std::int32_t diamondTool = 0;
    std::int32_t coinTool = 0; // coins per CoinTool cell daubed in a round
    std::int32_t xpTool = 0;

    static constexpr auto Fields() {
        using R = GameLevelConfig;
        return std::tuple{Field("level", &R::level),
                          Field("levelName", &R::levelName),
                          Field("cost", &R::cost),
                          Field("payoutsDiamon", &R::payoutsDiamon),
                          Field("payoutsCoin", &R::payoutsCoin),
                          Field("payoutsXp", &R::payoutsXp),
                          Field("mapCount", &R::mapCount),
                          Field("mapRewards", &R::mapRewards),
                          Field("unLockLevel", &R::unLockLevel),
                          Field("clickNumberExp", &R::clickNumberExp),
                          Field("diamondTool", &R::diamondTool),
                          Field("coinTool", &R::coinTool),
                          Field("xpTool", &R::xpTool)};
    }
};

} // namespace bingo
