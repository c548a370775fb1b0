/*
 * Describes a dauber style as a plain row of values; Fields() pairs each value's name with its
 * member pointer, so a member left out of that tuple cannot be reached through it.
 */
#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace bingo {

// One dauber style.
struct DaubsInfoConfig {
    static constexpr std::string_view kTableName = "DaubsInfoConfig";

    std::int32_t index = 0;
    std::string name; // the style's sprite name
    std::int32_t unlockLevel = 0;
    std::int32_t price = 0; // coins; 0 is free

    static constexpr auto Fields() {
        using R = DaubsInfoConfig;
        return std::tuple{Field("index", &R::index), Field("name", &R::name),
                          Field("unlockLevel", &R::unlockLevel), Field("price", &R::price)};
    }
};

} // namespace bingo
