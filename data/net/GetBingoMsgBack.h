#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>

namespace bingo {

// The server's answer to the player's own right claim (message 23 with "Code" 1).
struct GetBingoMsgBack {
    std::int32_t PanelIndex = 0; // the claiming card, 0..5
    std::int32_t Rank = 0;       // the claim's place among the room's bingos of the round, from 1

    bool operator==(const GetBingoMsgBack&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("PanelIndex", &GetBingoMsgBack::PanelIndex),
                          Field("Rank", &GetBingoMsgBack::Rank)};
    }
};

} // namespace bingo
