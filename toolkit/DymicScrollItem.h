#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <utility>

namespace bingo {

// One live item object of a recycling list and the data item it shows.
class DymicScrollItem {
public:
    DymicScrollItem(plat::Ref<plat::Node> item, int index) : obj(std::move(item)), dataIndex(index) {}

    plat::Ref<plat::Node> obj;
    int dataIndex;
};

} // namespace bingo
