/*
 * Builds item stacks from either a kind, turned into its name, or a ready name stored unchecked.
 */
#include "data/common/ToolsItem.h"

#include "toolkit/base/EnumNames.h"

#include <utility>

namespace bingo {

ToolsItem::ToolsItem(ItemType kind, std::int32_t itemCount) : type(EnumToText(kind)), count(itemCount) {}

ToolsItem::ToolsItem(NullableText typeName, std::int32_t itemCount)
    : type(std::move(typeName)), count(itemCount) {}

} // namespace bingo
