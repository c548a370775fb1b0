#include "round/BingoChecker.h"

#include "round/BingoCardLayout.h"
#include "round/BingoGrid.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelCtrl.h"

namespace bingo {

BingoChecker::BingoChecker(const plat::Ref<BingoPanelCtrl>& panelCtrl)
    : _shape(kCardSide, kCardSide), _panelCtrl(panelCtrl.shared()) {
    _shape.CreateBingoShape();
}

BingoChecker::NodeLines BingoChecker::GetBingoShape() {
    const plat::Ref<BingoPanelCtrl> panel(_panelCtrl.lock());
    if (!panel || panel->hori() != _shape.hori() || panel->vert() != _shape.vert()) {
        return {};
    }
    _shape.ClearnState(false);
    _shape.InitShapeNumber(panel->panelNumbers());
    _shape.SetShapeState(panel->GetSelectNumber());
    const auto lines = _shape.GetShapeBingo();
    if (lines.empty()) {
        return {};
    }
    return BingoNumberCreater::numberShapeToNodeShape(panel, lines);
}

} // namespace bingo
