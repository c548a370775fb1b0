#pragma once

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "platform/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bingo {

// Keys, the chosen dauber, the extra power-up selection and the break-egg savings. Every amount is
// accepted: checking the stock before spending is the calling feature's task. Main thread only.
class KXPlayerDataManager {
public:
    KXPlayerDataManager() = delete;

    // 0: nothing. Otherwise KXPlayer.keyCount += count (no floor); isSave saves KXPlayer with a file write;
    // isBroadcaset then posts bus message 22 with the count before the change (std::int64_t).
    static void ChangeKeyCount(std::int32_t count, bool isBroadcaset, bool isSave);

    // KXOther.useDaudName; when empty, the name of the dauber style KXOther.useDaudIndex is stored there
    // and KXOther saved (empty, and nothing stored, when no style has that index).
    [[nodiscard]] static std::string GetUseDaudName();
    // The colour KXOther.daudUseColorIndex chooses from KXConst.daudsColors, remade only when the index
    // changes; transparent for an index outside the colours.
    [[nodiscard]] static plat::Color GetUseDaudColor();

    // The lists below are copies: a feature that changes one changes the document's field.

    // KXOther.buyOtherSelectItem; when absent, the other power-up group is stored there and KXOther saved.
    [[nodiscard]] static std::vector<ItemType> GetBuyOtherItemSelect();

    // KXPlayer.playerBreakEggSave; when absent or empty, a copy of the default savings is stored there and
    // KXPlayer saved.
    [[nodiscard]] static std::vector<ToolsItem> GetPlayerBreakEggSave();
    // Adds count to the savings stack of the kind, held at the kind's cap (no floor). Nothing without such
    // a stack or cap, or when the stack already is at its cap. A change saves KXPlayer with a file write,
    // whatever isSave says.
    static void ChangeBreakEggSave(ItemType type, std::int32_t count, bool isSave);
};

} // namespace bingo
