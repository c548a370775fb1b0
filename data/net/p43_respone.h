#pragma once

#include "data/common/UserPointItem.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// A season rank list as the server sends it.
struct p43_respone {
    std::int32_t RankCount = 0;
    std::vector<UserPointItem> RankList;

    bool operator==(const p43_respone&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("RankCount", &p43_respone::RankCount),
                          Field("RankList", &p43_respone::RankList)};
    }

    // The list in the "Msg" object of a reply whose "Code" is 1; none for any other reply, for text that is
    // not a JSON object, and for a "Msg" that is no object or does not map.
    [[nodiscard]] static std::optional<p43_respone> GetFromString(std::string_view json);

    // The first entry whose player has this game id; none when there is no such entry.
    [[nodiscard]] std::optional<UserPointItem> GetUserPointItem(std::string_view gameId) const;
};

} // namespace bingo
