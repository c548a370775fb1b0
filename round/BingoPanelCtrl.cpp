#include "round/BingoPanelCtrl.h"

#include "round/BingoCardLayout.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelNumberCreater.h"
#include "round/BingoShape.h"
#include "round/CallNumberManager.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace bingo {
namespace {

constexpr std::string_view kGridRectPath = "GridBoxObj";

} // namespace

void BingoPanelCtrl::Start() {
    _isStarted = true;
    if (const auto gridBox = node()->Find(kGridRectPath)) {
        _gridRect = gridBox->GetComponent<plat::ui::RectTransform>();
    }
    if (_isInitPanel) {
        InitPanel();
    }
}

void BingoPanelCtrl::OutInitPanel(int bingoCount) {
    _targetBingoCount = bingoCount;
    if (_isStarted) {
        InitPanel();
    } else {
        _isInitPanel = true;
    }
}

void BingoPanelCtrl::InitPanel() {
    _isInitPanel = false;
    CreateGrid(kCardSide, kCardSide);
    CreateGridNodeItems();
    CreateNumber();
    _bingoChecker = std::make_unique<BingoChecker>(plat::RefOf(*this));
}

void BingoPanelCtrl::CreateGrid(int horiCount, int vertCount) {
    _grid = BingoGrid::OverRect(horiCount, vertCount, GridRectSize());
}

void BingoPanelCtrl::CreateGridNodeItems() {
    const auto self = plat::RefOf(*this);
    for (const NodePtr& node : _grid->allNodes()) {
        node->SetPanel(self);
    }
}

plat::Vector2 BingoPanelCtrl::GridRectSize() const {
    return _gridRect ? _gridRect->rect().size() : plat::Vector2::zero();
}

void BingoPanelCtrl::CreateNumber() {
    auto numbers = BingoPanelNumberCreater::CreateNumber(plat::RefOf(*this), _targetBingoCount);
    _panelNumbers = numbers ? std::move(*numbers) : std::vector<int>{};
    const auto& cells = _grid->allNodes();
    for (std::size_t i = 0; i < _panelNumbers.size() && i < cells.size(); ++i) {
        cells[i]->number = _panelNumbers[i];
    }
}

int BingoPanelCtrl::hori() const {
    return _grid ? _grid->horiCount() : 0;
}

int BingoPanelCtrl::vert() const {
    return _grid ? _grid->vertiCount() : 0;
}

std::vector<BingoPanelCtrl::NodePtr> BingoPanelCtrl::FindNodes(const NodeCondition& condition) const {
    std::vector<NodePtr> found;
    if (!condition || !_grid) {
        return found;
    }
    std::ranges::copy_if(_grid->allNodes(), std::back_inserter(found),
                         [&](const NodePtr& node) { return condition(*node); });
    return found;
}

BingoPanelCtrl::NodePtr BingoPanelCtrl::FindNode(const NodeCondition& condition,
                                                 const NodesOpration& opration) const {
    if (!condition || !_grid) {
        return nullptr;
    }
    std::vector<NodePtr> cells = _grid->allNodes();
    if (opration) {
        opration(cells);
    }
    const auto found = std::ranges::find_if(cells, [&](const NodePtr& node) { return condition(*node); });
    return found == cells.end() ? nullptr : *found;
}

void BingoPanelCtrl::OprationNodes(const NodeAction& action) const {
    if (!action || !_grid) {
        return;
    }
    for (const NodePtr& node : _grid->allNodes()) {
        action(*node);
    }
}

std::vector<int> BingoPanelCtrl::GetSelectNumber() const {
    std::vector<int> numbers;
    OprationNodes([&](const BingoGridNode& node) {
        if (node.selectState == NodeSelectState::SelectedRight) {
            numbers.push_back(node.number);
        }
    });
    return numbers;
}

bool BingoPanelCtrl::CheckIsGetBingo() const {
    if (!_bingoChecker || !FindNodes([](const BingoGridNode& node) {
                               return node.selectState == NodeSelectState::SelectedError;
                           }).empty()) {
        return false;
    }
    return !_bingoChecker->GetBingoShape().empty();
}

BingoPanelCtrl::NodeLines BingoPanelCtrl::GetGameOverBingoShapes() const {
    if (!_grid) {
        return {};
    }
    BingoShape shape(hori(), vert());
    shape.InitShapeNumber(_panelNumbers);
    shape.SetShapeState(CallNumberManager::instance().aleryCallNumbers());
    shape.CreateBingoShape();
    const auto lines = shape.GetShapeBingo();
    if (lines.empty()) {
        return {};
    }
    return BingoNumberCreater::numberShapeToNodeShape(*_grid, lines);
}

std::vector<BingoPanelCtrl::NodePtr> BingoPanelCtrl::GetMissedNodes() const {
    const CallNumberManager& caller = CallNumberManager::instance();
    return FindNodes([&](const BingoGridNode& node) {
        return node.selectState != NodeSelectState::SelectedRight && caller.CheckNumberIsCalled(node.number);
    });
}

} // namespace bingo
