#pragma once

namespace bingo {

// The sync types of message 10: which part of the player's data an upload carries.
struct SyncCode {
    static constexpr int wealthChange = 1;
    static constexpr int powerChange = 2; // no sender: the power-up counts travel with the wealth
    static constexpr int nameChange = 3;
    static constexpr int headpicChange = 4;
    static constexpr int cardCollectDataChange = 5;
    static constexpr int changeByRounder = 6;
    static constexpr int plazzDataChange = 7;
    static constexpr int privateInfoChange = 8;
    static constexpr int taskDataChange = 9;
    static constexpr int aleryHaveDaueChange = 10;
};

} // namespace bingo
