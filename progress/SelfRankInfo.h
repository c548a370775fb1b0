#pragma once

#include <cstdint>

namespace bingo {

// The player's standing in the running tournament season, as the season manager last stored it.
struct SelfRankInfo {
    // 1 is the best.
    std::int32_t rank = 0;
    // The prize bracket: a row position in the rank table.
    std::int32_t rankIndex = 0;
    std::int32_t point = 0;
    // Number of ranked players.
    std::int32_t rankCount = 0;
    // True once a standing has been stored.
    bool isUpdate = false;

    friend bool operator==(const SelfRankInfo&, const SelfRankInfo&) = default;
};

} // namespace bingo
