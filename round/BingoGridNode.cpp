#include "round/BingoGridNode.h"

#include "round/BingoPanelCtrl.h"

#include <utility>

namespace bingo {

plat::Ref<BingoPanelCtrl> BingoGridNode::panel() const {
    return plat::Ref<BingoPanelCtrl>(_panel.lock());
}

void BingoGridNode::SetPanel(const plat::Ref<BingoPanelCtrl>& owner) {
    _panel = owner.shared();
}

void BingoGridNode::Renew() {
    // Copied from a kept new cell, with the card link moved aside and back: no counts of the card change.
    static const BingoGridNode kNewCell;
    std::weak_ptr<BingoPanelCtrl> panel = std::move(_panel);
    *this = kNewCell;
    _panel = std::move(panel);
}

} // namespace bingo
