/*
 * Tests one card for completed lines by loading its current numbers and daubs into a pattern model
 * and asking that model. Both public tests reload the model before reading it, so the answer fits
 * the card at the time of the call. The card is held weakly, and one that is gone counts as having
 * no bingo.
 */
#include "round/BingoChecker.h"

#include "round/BingoCardLayout.h"
#include "round/BingoGrid.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelCtrl.h"

#include <array>

namespace bingo {

BingoChecker::BingoChecker(const plat::Ref<BingoPanelCtrl>& panelCtrl)
    : _shape(kCardSide, kCardSide), _panelCtrl(panelCtrl.shared()) {
    _shape.CreateBingoShape();
}

BingoChecker::NodeLines BingoChecker::GetBingoShape() {
    const plat::Ref<BingoPanelCtrl> panel = LoadShape();
    if (!panel) {
        return {};
    }
    const auto lines = _shape.GetShapeBingo();
    if (lines.empty()) {
        return {};
    }
    return BingoNumberCreater::numberShapeToNodeShape(panel, lines);
}

bool BingoChecker::HasBingo() {
    // The reload comes first: when it fails, && stops before the model is asked about numbers from
    // an earlier call.
    return LoadShape() && _shape.HasShapeBingo();
}

plat::Ref<BingoPanelCtrl> BingoChecker::LoadShape() {
    plat::Ref<BingoPanelCtrl> panel(_panelCtrl.lock());
    if (!panel || panel->hori() != _shape.hori() || panel->vert() != _shape.vert()) {
        return {};
    }
    _shape.ClearnState(false);
    _shape.InitShapeNumber(panel->panelNumbers());
    std::array<int, kCardCellCount> daubed; // only the part GetSelectNumber fills is read: no zeroing
    _shape.SetShapeState(panel->GetSelectNumber(daubed));
    return panel;
}

} // namespace bingo
