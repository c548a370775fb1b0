#pragma once

#include "data/config/KXConfig.h"
#include "platform/core/Ref.h"
#include "round/BingoGridNode.h"

#include <functional>
#include <memory>
#include <vector>

namespace bingo {

class BingoPanelCtrl;

// Card queries of the power-ups and the tutorial hand.
class PanleOprations {
public:
    using NodePtr = std::shared_ptr<BingoGridNode>;
    using NodeCondition = std::function<bool(const BingoGridNode&)>;

    // The planned calls that decide whether a number "will be called": those of an offline round.
    static constexpr int kWillCallCount = KXConfig::offLineCallNumberCount;

    PanleOprations() = delete;

    // The card's cells, column-major, passing condtion (all without one), whose number is (isWillCalled) or
    // is not among the first 29 planned calls; the centre cell left out when excludeCenter. Empty for a
    // missing card.
    [[nodiscard]] static std::vector<NodePtr> GetNodesByWillCallNumber(const plat::Ref<BingoPanelCtrl>& panel,
                                                                       bool isWillCalled,
                                                                       const NodeCondition& condtion,
                                                                       bool excludeCenter);
    // The row and then the column through the cell; empty when the card or the cell is missing.
    [[nodiscard]] static std::vector<std::vector<NodePtr>>
    GetContanNodeShapes(const plat::Ref<BingoPanelCtrl>& panel, const NodePtr& node);
    // The daubed cells of the cell's row plus those of its column (a daubed cell itself counts twice).
    [[nodiscard]] static int GetNodeBingoSelectCount(const plat::Ref<BingoPanelCtrl>& panel,
                                                     const NodePtr& node);
};

} // namespace bingo
