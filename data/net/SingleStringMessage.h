#pragma once

#include "toolkit/base/Field.h"

#include <string>
#include <tuple>
#include <utility>

namespace bingo {

// The envelope {"Msg"} of a request with one text.
struct SingleStringMessage {
    std::string Msg;

    SingleStringMessage() = default;
    explicit SingleStringMessage(std::string msg) : Msg(std::move(msg)) {}

    bool operator==(const SingleStringMessage&) const = default;

    static constexpr auto Fields() { return std::tuple{Field("Msg", &SingleStringMessage::Msg)}; }
};

} // namespace bingo
