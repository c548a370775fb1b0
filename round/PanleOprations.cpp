/*
 * Reads a panel's grid to answer questions about its cells: which of them have planned numbers,
 * which lines cross at a cell, and how many daubs those lines hold. A panel without a grid gives
 * an empty result or 0.
 */
#include "round/PanleOprations.h"

#include "round/BingoCardLayout.h"
#include "round/BingoGrid.h"
#include "round/BingoPanelCtrl.h"
#include "round/CallNumberManager.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace bingo {

std::vector<PanleOprations::NodePtr>
PanleOprations::GetNodesByWillCallNumber(const plat::Ref<BingoPanelCtrl>& panel, bool isWillCalled,
                                         const NodeCondition& condtion, bool excludeCenter) {
    std::vector<NodePtr> found;
    const BingoGrid* grid = panel ? panel->grid() : nullptr;
    if (grid == nullptr) {
        return found;
    }
    const std::span<const int> plan = CallNumberManager::instance().willCallNumbers();
    // first() needs a count no larger than the span, so a plan of 10 numbers is searched as 10.
    const auto willCall = plan.first(std::min(plan.size(), static_cast<std::size_t>(kWillCallCount)));
    const auto& cells = grid->allNodes();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const BingoGridNode& cell = *cells[i];
        if (excludeCenter && i == static_cast<std::size_t>(kCardCentreIndex)) {
            continue;
        }
        if (condtion && !condtion(cell)) {
            continue;
        }
        // One comparison serves both queries: a number outside the plan makes the search false,
        // which is kept when isWillCalled is false.
        if ((std::ranges::find(willCall, cell.number) != willCall.end()) == isWillCalled) {
            found.push_back(cells[i]);
        }
    }
    return found;
}

std::vector<std::vector<PanleOprations::NodePtr>>
PanleOprations::GetContanNodeShapes(const plat::Ref<BingoPanelCtrl>& panel, const NodePtr& node) {
    const BingoGrid* grid = panel ? panel->grid() : nullptr;
    if (grid == nullptr || !node) {
        return {};
    }
    // The vertical index picks the row and the horizontal one the column, so the two must not be
    // swapped.
    return {grid->GetHoriNodes(node->vertPosIndex), grid->GetVertNodes(node->horiPosIndex)};
}

int PanleOprations::GetNodeBingoSelectCount(const plat::Ref<BingoPanelCtrl>& panel, const NodePtr& node) {
    int count = 0;
    for (const auto& line : GetContanNodeShapes(panel, node)) {
        count += static_cast<int>(std::ranges::count_if(
            line, [](const NodePtr& cell) { return cell->selectState == NodeSelectState::SelectedRight; }));
    }
    return count;
}

} // namespace bingo
