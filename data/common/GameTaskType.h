/*
 * Defines the numbered task kinds and the table of their names, reached through EnumEntries.
 */
#pragma once

#include "toolkit/base/EnumNames.h"

#include <array>
#include <cstdint>
#include <span>

namespace bingo {

// The kind of a task.
enum class GameTaskType : std::int32_t {
    Enthusiast = 0,
    Master = 1,
    Racewinner = 2,
    Hardworker = 3,
    Fortunate = 4,
    Achiever = 5,
};

// Each kind has one line; adding an enumerator alone would leave it without a name.
inline constexpr auto kGameTaskTypeNames = std::to_array<EnumEntry<GameTaskType>>({
    {GameTaskType::Enthusiast, "Enthusiast"},
    {GameTaskType::Master, "Master"},
    {GameTaskType::Racewinner, "Racewinner"},
    {GameTaskType::Hardworker, "Hardworker"},
    {GameTaskType::Fortunate, "Fortunate"},
    {GameTaskType::Achiever, "Achiever"},
});

// The span views a constant with static lifetime, so it stays valid.
constexpr std::span<const EnumEntry<GameTaskType>> EnumEntries(GameTaskType /*tag*/) {
    return kGameTaskTypeNames;
}

} // namespace bingo
