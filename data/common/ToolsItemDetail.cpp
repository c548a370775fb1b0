/*
 * Builds a detailed item stack, moving the detail text in without parsing it.
 */
#include "data/common/ToolsItemDetail.h"

#include <utility>

namespace bingo {

ToolsItemDetail::ToolsItemDetail(ItemType kind, std::int32_t itemCount, std::string itemDetail)
    : type(kind), count(itemCount), detail(std::move(itemDetail)) {}

} // namespace bingo
