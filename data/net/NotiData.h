#pragma once

#include "toolkit/base/Field.h"

#include <string>
#include <tuple>
#include <utility>

namespace bingo {

// A named notification (a name of NotiConst) with its parameter.
template <class Param>
struct NotiData {
    std::string evName;
    Param evParam{};

    NotiData() = default;
    NotiData(std::string name, Param param) : evName(std::move(name)), evParam(std::move(param)) {}

    bool operator==(const NotiData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("evName", &NotiData::evName), Field("evParam", &NotiData::evParam)};
    }
};

} // namespace bingo
