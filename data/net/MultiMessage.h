#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace bingo {

// The envelope {"Code", "Msgs"} of a reply or push with a list of payloads of one type.
template <class Payload>
struct MultiMessage {
    std::int32_t Code = 0;
    std::vector<Payload> Msgs;

    MultiMessage() = default;
    MultiMessage(std::int32_t code, std::vector<Payload> msgs) : Code(code), Msgs(std::move(msgs)) {}

    bool operator==(const MultiMessage&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("Code", &MultiMessage::Code), Field("Msgs", &MultiMessage::Msgs)};
    }
};

} // namespace bingo
