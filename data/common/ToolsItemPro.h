#pragma once

#include "data/common/ToolsItem.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>

namespace bingo {

// A weighted reward entry: drawn with probability proportional to prob among its list, with a count drawn
// from countMin to countMax (both included); count plays no part in such a draw.
struct ToolsItemPro : ToolsItem {
    using ToolsItem::ToolsItem;

    float prob = 0.0F;
    std::int32_t countMin = 0;
    std::int32_t countMax = 0;

    bool operator==(const ToolsItemPro&) const = default;

    static constexpr auto Fields() {
        return std::tuple_cat(ToolsItem::Fields(), std::tuple{Field("prob", &ToolsItemPro::prob),
                                                              Field("countMin", &ToolsItemPro::countMin),
                                                              Field("countMax", &ToolsItemPro::countMax)});
    }
};

} // namespace bingo
