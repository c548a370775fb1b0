#pragma once

#include "platform/core/Ref.h"
#include "round/BingoGridNode.h"
#include "round/BingoShape.h"

#include <memory>
#include <vector>

namespace bingo {

class BingoPanelCtrl;

// The bingo test of one card: its daubed cells against the 13 lines. The pattern model is reloaded from
// the card's current numbers on every test, so the test follows cells that moved.
class BingoChecker {
public:
    using NodePtr = std::shared_ptr<BingoGridNode>;
    using NodeLines = std::vector<std::vector<NodePtr>>;

    explicit BingoChecker(const plat::Ref<BingoPanelCtrl>& panelCtrl);

    // The card's completed lines as its cells, in catalogue order; empty when there is none, when the
    // card is gone or when its grid is not a card's size.
    [[nodiscard]] NodeLines GetBingoShape();
    // Whether GetBingoShape would answer a line; allocates nothing, for the test after every call.
    [[nodiscard]] bool HasBingo();

private:
    // Loads the model from the card: its numbers, marked where a daubed cell holds them. Empty when the
    // card is gone or has another size.
    plat::Ref<BingoPanelCtrl> LoadShape();

    BingoShape _shape;
    std::weak_ptr<BingoPanelCtrl> _panelCtrl;
};

} // namespace bingo
