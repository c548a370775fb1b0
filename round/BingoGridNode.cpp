#include "round/BingoGridNode.h"

#include "round/BingoPanelCtrl.h"

namespace bingo {

plat::Ref<BingoPanelCtrl> BingoGridNode::panel() const {
    return plat::Ref<BingoPanelCtrl>(_panel.lock());
}

void BingoGridNode::SetPanel(const plat::Ref<BingoPanelCtrl>& owner) {
    _panel = owner.shared();
}

} // namespace bingo
