#pragma once

#include "data/common/ItemType.h"
#include "platform/core/Ref.h"
#include "round/NodeSelectState.h"
#include "toolkit/GridNode.h"

#include <memory>

namespace bingo {

class BingoPanelCtrl;

// One cell of a bingo card: its grid node (column = horiPosIndex, row = vertPosIndex), its number and its
// state in the round.
class BingoGridNode : public GridNode {
public:
    // Generation marks (keyNodeState), written while the card is filled.
    static constexpr int kPlainNode = 0;
    static constexpr int kKeyOrLineNode = 1; // a key cell, or a cell of a target card's chosen line
    static constexpr int kTargetKeyNode = 2; // a key cell of a target card off its chosen line
    static constexpr int kSeededNode = 3;    // a cell seeded with an early number
    static constexpr int kNoNumber = -1;

    int keyNodeState = kPlainNode;
    int tempflag = 0; // scratch mark used while cells are picked for power-ups
    int number = kNoNumber;
    ItemType itemType = ItemType::None;
    NodeSelectState selectState = NodeSelectState::UnSelected;

    // The card that owns the cell; null once the card is gone.
    [[nodiscard]] plat::Ref<BingoPanelCtrl> panel() const;
    void SetPanel(const plat::Ref<BingoPanelCtrl>& owner);

    // Back to a new cell's state, still of its card: for a card set up for another round.
    void Renew();

private:
    // Weak: the card owns its grid and so its cells.
    std::weak_ptr<BingoPanelCtrl> _panel;
};

} // namespace bingo
