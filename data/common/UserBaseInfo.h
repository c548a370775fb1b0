/*
 * Holds a player's profile as plain values, with equality over all fields and a field list for
 * generic code.
 */
#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace bingo {

// A player's public profile in server replies (round winners, rank lists).
struct UserBaseInfo {
    std::string uniqueId;
    std::string gameId;
    std::string name;
    std::string headPicPath;
    std::int32_t playerLevel = 0;
    std::int32_t playerType = 0;

    bool operator==(const UserBaseInfo&) const = default;

    // Pairs each name with a member pointer, so one list serves every instance. A member added to
    // the struct must be added here too, or code working from this list will not see it.
    static constexpr auto Fields() {
        return std::tuple{Field("uniqueId", &UserBaseInfo::uniqueId),
                          Field("gameId", &UserBaseInfo::gameId),
                          Field("name", &UserBaseInfo::name),
                          Field("headPicPath", &UserBaseInfo::headPicPath),
                          Field("playerLevel", &UserBaseInfo::playerLevel),
                          Field("playerType", &UserBaseInfo::playerType)};
    }
};

} // namespace bingo
