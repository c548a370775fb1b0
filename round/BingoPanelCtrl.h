#pragma once

#include "data/common/ToolsItem.h"
#include "generated/bindings/GameMainUICtrl_Base.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "round/BingoCardLayout.h"
#include "round/BingoChecker.h"
#include "round/BingoGrid.h"
#include "round/BingoPanelNumberCreater.h"
#include "round/PanelSate.h"

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace bingo {

// One bingo card of the round, the controller of the card template ("PanelPrefab"): builds its 5x5 grid
// and cell objects over its grid rectangle, fills it from the round's call plan (steered by its target
// count), themes itself with the player's card colour and dauber, turns taps into daub requests, hints or
// auto-daubs called numbers, judges its BINGO button, and answers the card-level queries and small effects
// of the round. Only a card in Operation accepts taps, hints, automatic daubs and claims.
class BingoPanelCtrl : public PanelPrefabCtrl_Base {
public:
    static constexpr const char* kTypeName = "BingoPanelCtrl";
    // Time from a call to the card's hint or automatic daub.
    static constexpr double kAutoThingDelay = 0.5;
    static constexpr float kBigIconStartScale = 1.3F;
    static constexpr float kBigIconSeconds = 0.5F;
    static constexpr std::array<float, 5> kPulseScales{0.95F, 1.05F, 0.95F, 1.05F, 1.0F};
    static constexpr float kPulseStepSeconds = 0.1F;

    using NodePtr = BingoGrid::NodePtr;
    using NodeLines = BingoChecker::NodeLines;
    using NodeCondition = std::function<bool(const BingoGridNode&)>;
    using NodesOpration = std::function<void(std::vector<NodePtr>&)>;
    using NodeAction = std::function<void(BingoGridNode&)>;
    // The daub request of a cell: the card, the cell and the daub kind (KXConst::nst_Player for a tap,
    // nst_Auto for an automatic daub). The cards area judges it.
    using SelectGridNode = std::function<void(const plat::Ref<BingoPanelCtrl>&, const NodePtr&, int kind)>;

    SelectGridNode onSelectGridNode;

    [[nodiscard]] int index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    [[nodiscard]] PanelSate panelSate() const { return _panelSate; }
    void SetPanelSate(PanelSate state) { _panelSate = state; }
    [[nodiscard]] int targetBingoCount() const { return _targetBingoCount; }

    // ---- Set-up

    // Stores the target count and builds the card now when it has started, else when it starts.
    void OutInitPanel(int bingoCount);
    // The grid, its cell objects and numbers, the checker; then the card listens to calls and rejoins.
    void InitPanel();
    // The card frame and the cell template take the player's card colour, the template's daub mark the
    // chosen dauber in its colour; a picture that is missing leaves the template's.
    void InitPanleTheme();
    // The grid with the card geometry over the grid rectangle, its cells new: a card set up again renews
    // its own grid (see BingoGrid::RenewOverRect).
    void CreateGrid(int horiCount, int vertCount);
    // A copy of the cell template for every cell, column-major, at the cell's place; the backgrounds go
    // under the card's shared holder so that they draw beneath every cell.
    void CreateGridNodeItems();
    // Fills the cells from the call plan and shows the numbers; a card without numbers keeps its cells
    // empty.
    void CreateNumber();
    // The numbers again from the cells in the grid's current column-major order (after a slot spin).
    void RebuildNumber();

    // Null until the card is built.
    [[nodiscard]] BingoGrid* grid() const { return _grid.get(); }
    // Column-major; empty until the card is filled.
    [[nodiscard]] const std::vector<int>& panelNumbers() const { return _panelNumbers; }
    [[nodiscard]] int hori() const;
    [[nodiscard]] int vert() const;
    // What the last fill chose: the key cells and, for a target card, the line; none before a fill.
    [[nodiscard]] const std::optional<std::array<int, BingoShape::kKeyCellCount>>& keyNodes() const {
        return keyNodes_;
    }
    [[nodiscard]] const std::optional<BingoShape::CellLine>& bingoLine() const { return bingoLine_; }
    // The grid rectangle ("GridBoxObj"); empty when the card has none.
    [[nodiscard]] const plat::Ref<plat::ui::RectTransform>& gridRect() const { return _gridRect; }
    // The slot handle's ball.
    [[nodiscard]] const plat::Ref<plat::Node>& slotHand() const { return _slotHandBall; }

    // ---- Cell queries and operations

    // The cells meeting condition, column-major; empty without a condition or a grid.
    [[nodiscard]] std::vector<NodePtr> FindNodes(const NodeCondition& condition) const;
    // The first cell meeting condition; with opration, a copy of the cells is handed to it first (to
    // shuffle it, say) and searched in its new order.
    [[nodiscard]] NodePtr FindNode(const NodeCondition& condition, const NodesOpration& opration = {}) const;
    void OprationNodes(const NodeAction& action) const;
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
    // Puts the free items on random cells without an item, never the centre: one unit of a stack per cell,
    // each with its icon, until the cells run out.
    void CreateToolsGridNode(std::span<const ToolsItem> createItems);

    // ---- Input and calls

    // A tap at a world point: in Operation, the cell under it is asked to be daubed (kind nst_Player).
    void DoClick(plat::Vector3 worldPos);
    // Bus 100: in Operation, the cell of the called number gets its hint or automatic daub 0.5 s later, if
    // the round is then Playing and the card still in Operation.
    void OnCallNumber(int id, const std::any& message);
    // Automatic daub (kind nst_Auto) of an undaubed cell with auto-daubing on; else, with hints on, the
    // hint of a cell that is not daubed right.
    void DoAutoThing(const NodePtr& cell);
    // Catches up on every called number in calling order, for a card in StartInit or Operation with
    // auto-daubing or hints on: after a rejoin (bus 10), at the start of play and after a power-up.
    void DoStopedAutoThing();
    // Daubs (kind nst_Auto) the undaubed cell of each number.
    void AutoSelectNumbers(std::span<const int> showedNumbers);
    void OnReConnectServerSucess(int id, const std::any& message);

    // ---- Claim and effects

    // While Playing and in Operation: the card becomes BingoRight or BingoError by its bingo test; bus 102.
    void OnBingoButtonClick() override;
    // The grid mask of the round screen's holder over the grid, with the cells' objects moved above it.
    void ShowMissBingo(std::span<const NodePtr> nodes);
    void ActiveBingoButton(bool isActive);
    void ShowButtonBoxIcon(bool isShow);
    void ShowButtonMapIcon(bool isShow);
    // The big item icon pops from 1.3 to 1 above the card, drops back to its place in the inactive tint,
    // then the card pulses.
    void ShowBigIcon();
    // The slot handle shown or hidden. Until the slot reel comes it only logs and calls back at once.
    void ShowSlotHand(bool isShow, const std::function<void()>& callback = {});

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Zero without a grid rectangle: the cells then have no area and take no clicks.
    [[nodiscard]] plat::Vector2 GridRectSize() const;
    [[nodiscard]] NodePtr FindNodeByNumber(int number) const;
    // The daub request of the cell, for a card with a request handler.
    void RequestDaub(const NodePtr& cell, int kind);
    void Subscribe();
    void Unsubscribe();

    int _index = 0;
    PanelSate _panelSate = PanelSate::StartInit;
    std::unique_ptr<BingoGrid> _grid;
    plat::Ref<plat::ui::RectTransform> _gridRect;
    bool _isStarted = false;
    bool _isInitPanel = false;
    int _targetBingoCount = 0;
    std::vector<int> _panelNumbers;
    std::unique_ptr<BingoChecker> _bingoChecker;
    std::optional<std::array<int, BingoShape::kKeyCellCount>> keyNodes_;
    std::optional<BingoShape::CellLine> bingoLine_;
    bool subscribed_ = false;
};

} // namespace bingo
