#pragma once

#include "toolkit/base/EnumNames.h"

#include <array>
#include <cstdint>
#include <span>

namespace bingo {

// The state of the current round.
enum class GameState : std::int32_t {
    None = 0,     // no round
    Init = 1,     // the cards are being set up
    Playing = 2,  // numbers are called and daubs accepted
    Stop = 3,     // waiting for the player's choice of a power-up in use
    GameOver = 4, // the round has ended
};

inline constexpr auto kGameStateNames = std::to_array<EnumEntry<GameState>>({
    {GameState::None, "None"},
    {GameState::Init, "Init"},
    {GameState::Playing, "Playing"},
    {GameState::Stop, "Stop"},
    {GameState::GameOver, "GameOver"},
});

constexpr std::span<const EnumEntry<GameState>> EnumEntries(GameState /*tag*/) {
    return kGameStateNames;
}

} // namespace bingo
