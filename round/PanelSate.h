#pragma once

#include "toolkit/base/EnumNames.h"

#include <array>
#include <cstdint>
#include <span>

namespace bingo {

// The state of one bingo card in a round.
enum class PanelSate : std::int32_t {
    None = 0,
    StartInit = 1,    // a new card
    Operation = 2,    // playable
    CantOpration = 3, // frozen
    BingoRight = 4,   // a won claim or a bingo item
    BingoError = 5,   // a bad claim
};

inline constexpr auto kPanelSateNames = std::to_array<EnumEntry<PanelSate>>({
    {PanelSate::None, "None"},
    {PanelSate::StartInit, "StartInit"},
    {PanelSate::Operation, "Operation"},
    {PanelSate::CantOpration, "CantOpration"},
    {PanelSate::BingoRight, "BingoRight"},
    {PanelSate::BingoError, "BingoError"},
});

constexpr std::span<const EnumEntry<PanelSate>> EnumEntries(PanelSate /*tag*/) {
    return kPanelSateNames;
}

} // namespace bingo
