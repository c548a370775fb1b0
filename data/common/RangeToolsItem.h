#pragma once

#include "data/common/ItemType.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <tuple>

namespace bingo {

// One reward line of a level-up row: a count drawn from countMin to countMax, both included.
struct RangeToolsItem {
    ItemType type = ItemType::None;
    float probability = 0.0F;
    std::int32_t countMin = 0;
    std::int32_t countMax = 0;

    bool operator==(const RangeToolsItem&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            Field("type", &RangeToolsItem::type), Field("probability", &RangeToolsItem::probability),
            Field("countMin", &RangeToolsItem::countMin), Field("countMax", &RangeToolsItem::countMax)};
    }
};

} // namespace bingo
