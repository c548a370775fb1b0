#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>

namespace bingo {

// The room's round counters (messages 27 and 29).
struct RounderDataChangeMsg {
    std::int32_t UserCount = 0;     // players in the round
    std::int32_t CardCount = 0;     // cards in play in the room
    std::int32_t AllBingoCount = 0; // bingos available in the round
    std::int32_t NowBingoCount = 0; // bingos already won

    bool operator==(const RounderDataChangeMsg&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("UserCount", &RounderDataChangeMsg::UserCount),
                          Field("CardCount", &RounderDataChangeMsg::CardCount),
                          Field("AllBingoCount", &RounderDataChangeMsg::AllBingoCount),
                          Field("NowBingoCount", &RounderDataChangeMsg::NowBingoCount)};
    }
};

} // namespace bingo
