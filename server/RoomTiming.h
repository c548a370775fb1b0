#pragma once

#include <cstdint>

namespace bingo::server {

// How long a room's round states last, in milliseconds, and how a round is planned.
struct RoomTiming {
    std::int64_t waitMs = 15000;     // state 0: the countdown to the next round
    std::int64_t callSpeedMs = 2000; // state 1: between two calls (the round's CallSpeed)
    std::int64_t graceMs = 4000;     // state 1: after the last planned call, until the round ends
    std::int64_t overWaitMs = 5000;  // state 3: after the round, before the next countdown
    std::int32_t planLength = 29;    // numbers in a round's plan (at least 29, at most 75)
    std::int32_t bingoPercent = 75;  // bingos available per card in play, in percent (at least one)
};

} // namespace bingo::server
