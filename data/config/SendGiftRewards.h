#pragma once

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// A gift of one item kind and amount, with the rewards that go with it.
struct SendGiftRewards {
    static constexpr std::string_view kTableName = "SendGiftRewards";

    ItemType type = ItemType::None;
    std::int32_t count = 0;
    std::vector<ToolsItem> rewards;

    static constexpr auto Fields() {
        using R = SendGiftRewards;
        return std::tuple{Field("type", &R::type), Field("count", &R::count), Field("rewards", &R::rewards)};
    }
};

} // namespace bingo
