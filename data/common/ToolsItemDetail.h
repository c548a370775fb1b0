#pragma once

#include "data/common/ItemType.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace bingo {

// An item stack with a detail text, for reward lists and the bodies of gift, album and first-login messages.
// The detail is JSON whose content depends on the kind: for Power a list of ToolsItem, for Card a list of
// CardReward.
struct ToolsItemDetail {
    ItemType type = ItemType::None;
    std::int32_t count = 0;
    std::string detail;

    ToolsItemDetail() = default;
    ToolsItemDetail(ItemType kind, std::int32_t itemCount, std::string itemDetail = {});

    bool operator==(const ToolsItemDetail&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("type", &ToolsItemDetail::type), Field("count", &ToolsItemDetail::count),
                          Field("detail", &ToolsItemDetail::detail)};
    }
};

} // namespace bingo
