#pragma once

#include <chrono>

namespace bingo {

// Gameplay constants.
struct ProjectConfig {
    static constexpr int vibrationError = 1;
    static constexpr int canPlaySound = 1;
    static constexpr int canPlayMusic = 1;
    static constexpr int specilBounsReward = 500;
    static constexpr std::chrono::hours specilBounsTime{4};
    // Coins paid by the rate prompt.
    static constexpr int rateGameReward = 1000;
    static constexpr double watchVideoInterval = 1800.0;
    // Videos the lobby offers per period.
    static constexpr int watchVideoCanTimes = 3;
};

} // namespace bingo
