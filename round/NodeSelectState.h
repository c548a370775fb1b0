#pragma once

#include "toolkit/base/EnumNames.h"

#include <array>
#include <cstdint>
#include <span>

namespace bingo {

// The daub state of one card cell. Only SelectedRight is ever assigned; the bingo test and the tap
// handling still test the other two.
enum class NodeSelectState : std::int32_t {
    UnSelected = 0,
    SelectedRight = 1,
    SelectedError = 2,
    WaitSelect = 3,
};

inline constexpr auto kNodeSelectStateNames = std::to_array<EnumEntry<NodeSelectState>>({
    {NodeSelectState::UnSelected, "UnSelected"},
    {NodeSelectState::SelectedRight, "SelectedRight"},
    {NodeSelectState::SelectedError, "SelectedError"},
    {NodeSelectState::WaitSelect, "WaitSelect"},
});

constexpr std::span<const EnumEntry<NodeSelectState>> EnumEntries(NodeSelectState /*tag*/) {
    return kNodeSelectStateNames;
}

} // namespace bingo
