#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>

namespace bingo {

// The envelope {"Code"} of a reply or push without payload.
struct StateMessage {
    std::int32_t Code = 0;

    StateMessage() = default;
    explicit StateMessage(std::int32_t code) : Code(code) {}

    bool operator==(const StateMessage&) const = default;

    static constexpr auto Fields() { return std::tuple{Field("Code", &StateMessage::Code)}; }
};

} // namespace bingo
