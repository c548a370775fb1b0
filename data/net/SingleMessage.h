#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>
#include <utility>

namespace bingo {

// The envelope {"Code", "Msg"} of a reply or push with a single payload, for any payload type a field may
// have (a number, a text, a described record, a list of them).
template <class Payload>
struct SingleMessage {
    std::int32_t Code = 0;
    Payload Msg{};

    SingleMessage() = default;
    SingleMessage(std::int32_t code, Payload msg) : Code(code), Msg(std::move(msg)) {}

    bool operator==(const SingleMessage&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("Code", &SingleMessage::Code), Field("Msg", &SingleMessage::Msg)};
    }
};

} // namespace bingo
