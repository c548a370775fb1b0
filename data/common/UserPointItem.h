#pragma once

#include "data/common/UserBaseInfo.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace bingo {

// One entry of a rank list in server replies.
struct UserPointItem {
    std::optional<UserBaseInfo> Player; // absent until filled
    std::int32_t Point = 0;
    std::int32_t Rank = 0;

    bool operator==(const UserPointItem&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("Player", &UserPointItem::Player), Field("Point", &UserPointItem::Point),
                          Field("Rank", &UserPointItem::Rank)};
    }
};

} // namespace bingo
