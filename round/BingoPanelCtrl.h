#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "round/BingoCardLayout.h"
#include "round/BingoChecker.h"
#include "round/BingoGrid.h"
#include "round/PanelSate.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace bingo {

// One bingo card of the round: builds its 5x5 grid over its grid rectangle, fills it from the round's call
// plan (steered by its target count) and answers the card-level queries: cells, daubed numbers, bingo, lines
// complete by calls, missed cells.
class BingoPanelCtrl : public plat::Component {
public:
    using NodePtr = BingoGrid::NodePtr;
    using NodeLines = BingoChecker::NodeLines;
    using NodeCondition = std::function<bool(const BingoGridNode&)>;
    using NodesOpration = std::function<void(std::vector<NodePtr>&)>;
    using NodeAction = std::function<void(BingoGridNode&)>;

    [[nodiscard]] int index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    [[nodiscard]] PanelSate panelSate() const { return _panelSate; }
    void SetPanelSate(PanelSate state) { _panelSate = state; }
    [[nodiscard]] int targetBingoCount() const { return _targetBingoCount; }

    // Stores the target count and builds the card now when it has started, else when it starts.
    void OutInitPanel(int bingoCount);
    void InitPanel();
    // The grid with the card geometry over the grid rectangle, its cells new: a card set up again renews
    // its own grid (see BingoGrid::RenewOverRect).
    void CreateGrid(int horiCount, int vertCount);
    // Fills the cells from the call plan; a card without numbers keeps its cells empty.
    void CreateNumber();

    // Null until the card is built.
    [[nodiscard]] BingoGrid* grid() const { return _grid.get(); }
    // Column-major; empty until the card is filled.
    [[nodiscard]] const std::vector<int>& panelNumbers() const { return _panelNumbers; }
    [[nodiscard]] int hori() const;
    [[nodiscard]] int vert() const;

    // The cells meeting condition, column-major; empty without a condition or a grid.
    [[nodiscard]] std::vector<NodePtr> FindNodes(const NodeCondition& condition) const;
    // The first cell meeting condition; with opration, a copy of the cells is handed to it first (to
    // shuffle it, say) and searched in its new order.
    [[nodiscard]] NodePtr FindNode(const NodeCondition& condition, const NodesOpration& opration = {}) const;
    void OprationNodes(const NodeAction& action) const;
    // The grid rectangle ("GridBoxObj"); empty when the card has none.
    [[nodiscard]] const plat::Ref<plat::ui::RectTransform>& gridRect() const { return _gridRect; }
    // The numbers of the daubed (SelectedRight) cells, column-major.
    [[nodiscard]] std::vector<int> GetSelectNumber() const;
    // The same written into a card-sized buffer, allocating nothing: the filled front of the buffer.
    [[nodiscard]] std::span<const int> GetSelectNumber(std::span<int, kCardCellCount> numbers) const;

    // No cell is SelectedError and at least one line is daubed complete.
    [[nodiscard]] bool CheckIsGetBingo() const;
    // The lines whose numbers have all been called, daubed or not; the centre counts only when its own
    // number was called.
    [[nodiscard]] NodeLines GetGameOverBingoShapes() const;
    // The cells, column-major, whose number was called but which are not daubed.
    [[nodiscard]] std::vector<NodePtr> GetMissedNodes() const;

protected:
    void Start() override;

private:
    // The cells know their card.
    void CreateGridNodeItems();
    // Zero without a grid rectangle: the cells then have no area and take no clicks.
    [[nodiscard]] plat::Vector2 GridRectSize() const;

    int _index = 0;
    PanelSate _panelSate = PanelSate::StartInit;
    std::unique_ptr<BingoGrid> _grid;
    plat::Ref<plat::ui::RectTransform> _gridRect;
    bool _isStarted = false;
    bool _isInitPanel = false;
    int _targetBingoCount = 0;
    std::vector<int> _panelNumbers;
    std::unique_ptr<BingoChecker> _bingoChecker;
};

} // namespace bingo
