/*
 * Defines the numbered task states and the name table that EnumEntries hands out.
 */
#pragma once

#include "toolkit/base/EnumNames.h"

#include <array>
#include <cstdint>
#include <span>

namespace bingo {

// The state of a task record.
enum class GameTaskState : std::int32_t {
    WaitStart = 0,
    InProgress = 1,
    Finish = 2,
    OutTime = 3,
    WaitReset = 4,
};

// Names are paired with values explicitly, so a new state needs its own line here.
inline constexpr auto kGameTaskStateNames = std::to_array<EnumEntry<GameTaskState>>({
    {GameTaskState::WaitStart, "WaitStart"},
    {GameTaskState::InProgress, "InProgress"},
    {GameTaskState::Finish, "Finish"},
    {GameTaskState::OutTime, "OutTime"},
    {GameTaskState::WaitReset, "WaitReset"},
});

// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const EnumEntry<GameTaskState>> EnumEntries(GameTaskState /*tag*/) {
    return kGameTaskStateNames;
}

} // namespace bingo
