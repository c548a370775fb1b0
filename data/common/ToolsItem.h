#pragma once

#include "data/common/ItemType.h"
#include "toolkit/base/Field.h"
#include "toolkit/base/NullableText.h"

#include <cstdint>
#include <tuple>

namespace bingo {

// An item stack: the kind as its ItemType name, and a number of units.
struct ToolsItem {
    NullableText type; // null for an empty stack
    std::int32_t count = 0;

    ToolsItem() = default;
    // A kind without a name is written as its decimal number, which names no kind.
    ToolsItem(ItemType kind, std::int32_t itemCount);
    ToolsItem(NullableText typeName, std::int32_t itemCount);

    bool operator==(const ToolsItem&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("type", &ToolsItem::type), Field("count", &ToolsItem::count)};
    }
};

} // namespace bingo
