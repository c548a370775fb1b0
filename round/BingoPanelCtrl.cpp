/*
 * Builds a bingo card and answers questions about its cells. A set-up request and the component's
 * start can come in either order; whichever is second triggers the build, which makes the grid,
 * the cell objects, the numbers and the checker before the card starts listening. The queries then
 * walk the grid's cell list, whose column-major order matches the stored numbers index by index.
 * Claims are judged by the daub state of the cells, the end-of-round lines by the stored numbers
 * and the calls.
 */
#include "round/BingoPanelCtrl.h"

#include "data/player/KXOther.h"
#include "data/player/KXPlayerDataManager.h"
#include "framework/ProjectCommonFunction.h"
#include "round/BingoCardLayout.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelNumberCreater.h"
#include "round/BingoShape.h"
#include "round/CallNumberManager.h"
#include "round/KXCommonFunction.h"
#include "round/NodeOprations.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace bingo {
namespace {

// Gives null when no cell meets the condition. The condition takes a reference, so the list must
// hold no null cell.
BingoPanelCtrl::NodePtr FirstMeeting(const std::vector<BingoPanelCtrl::NodePtr>& cells,
                                     const BingoPanelCtrl::NodeCondition& condition) {
    const auto found =
        std::ranges::find_if(cells, [&](const BingoPanelCtrl::NodePtr& node) { return condition(*node); });
    return found == cells.end() ? nullptr : *found;
}

template <class Widget>
void SetSpriteIfLoaded(const plat::Ref<Widget>& image, const plat::Ref<plat::Sprite>& sprite) {
    if (image && sprite) {
        image->SetSprite(sprite);
    }
}

} // namespace

void BingoPanelCtrl::Awake() {
    FindObjs();
    InitUIEvent();
}

void BingoPanelCtrl::Start() {
    _isStarted = true;
    // Must come before InitPanel, which sizes the grid from this rectangle; without it the size
    // would be zero.
    if (_gridBoxObj) {
        _gridRect = _gridBoxObj->GetComponent<plat::ui::RectTransform>();
    }
    if (_gridItemPrefab) {
        _gridItemPrefab->SetActive(false);
    }
    // The cells are copies of the template, so it has to be themed before InitPanel copies it.
    InitPanleTheme();
    // Set when OutInitPanel was called before the start; the build waited because the grid
    // rectangle was not known yet.
    if (_isInitPanel) {
        InitPanel();
    }
}

void BingoPanelCtrl::OnDestroy() {
    Unsubscribe();
}

void BingoPanelCtrl::OutInitPanel(int bingoCount) {
    // Stored before the build because CreateNumber reads it. Several requests before the start
    // lead to one build, with the last count.
    _targetBingoCount = bingoCount;
    if (_isStarted) {
        InitPanel();
    } else {
        _isInitPanel = true;
    }
}

void BingoPanelCtrl::InitPanel() {
    _isInitPanel = false;
    // A card set up again starts from new cell objects.
    OprationNodes([](BingoGridNode& node) { node.DestroyNodeObj(); });
    // The next two steps use _grid without a null check, so the grid comes first. The cell objects
    // come before the numbers, because filling a cell also shows its number.
    CreateGrid(kCardSide, kCardSide);
    CreateGridNodeItems();
    CreateNumber();
    // The checker reads the card anew on every test, so one serves every round of the card.
    if (!_bingoChecker) {
        _bingoChecker = std::make_unique<BingoChecker>(plat::RefOf(*this));
    }
    // Comes last, so that a call finds the grid, the numbers and the checker in place.
    Subscribe();
}

void BingoPanelCtrl::InitPanleTheme() {
    const int colorIndex = KXOther::i()->useCardItemColorIndex;
    SetSpriteIfLoaded(_backgroundBox, KXCommonFunction::LoadCardBoxColorSprite(colorIndex));
    if (!_gridItemPrefab) {
        return;
    }
    const GridItemPrefab_IC cell(_gridItemPrefab);
    SetSpriteIfLoaded(cell.background, KXCommonFunction::LoadCardItemColorSprite(colorIndex));
    const plat::Ref<plat::Sprite> dauber =
        KXCommonFunction::LoadDaudSpriteByName(KXPlayerDataManager::GetUseDaudName());
    // Colour and size are changed only together with the picture, so the template's own mark is
    // never tinted with the dauber's colour.
    if (cell.selectd && dauber) {
        cell.selectd->SetSprite(dauber);
        cell.selectd->SetColor(KXPlayerDataManager::GetUseDaudColor());
        cell.selectd->SetNativeSize();
    }
}

void BingoPanelCtrl::CreateGrid(int horiCount, int vertCount) {
    // A grid of the same size is renewed in place, so a pointer from grid() stays valid. Another
    // size replaces the grid and destroys the old one, and earlier pointers to it must then not be
    // used.
    if (_grid && _grid->horiCount() == horiCount && _grid->vertiCount() == vertCount) {
        _grid->RenewOverRect(GridRectSize());
    } else {
        _grid = BingoGrid::OverRect(horiCount, vertCount, GridRectSize());
    }
}

void BingoPanelCtrl::CreateGridNodeItems() {
    const auto self = plat::RefOf(*this);
    for (const NodePtr& node : _grid->allNodes()) {
        // Set before the check below, so that a cell knows its card even when there is no template
        // or box to make its object from.
        node->SetPanel(self);
        if (!_gridItemPrefab || !_gridBoxObj) {
            continue;
        }
        node->InitNodeObj(
            ProjectCommonFunction::CreateLocalObj(_gridItemPrefab, _gridBoxObj, node->pos, true));
        node->SetBackgroundParent(_nodesBack);
        NodeOprations::InitNode(node);
    }
}

plat::Vector2 BingoPanelCtrl::GridRectSize() const {
    return _gridRect ? _gridRect->rect().size() : plat::Vector2::zero();
}

void BingoPanelCtrl::CreateNumber() {
    auto card = BingoPanelNumberCreater::CreateNumber(plat::RefOf(*this), _targetBingoCount);
    // There is no result when the grid is missing or the call plan is empty. The choices of an
    // earlier fill are then dropped, so that keyNodes and bingoLine do not describe an old card.
    if (!card) {
        _panelNumbers.clear();
        keyNodes_.reset();
        bingoLine_.reset();
        return;
    }
    _panelNumbers = std::move(card->numbers);
    keyNodes_ = card->keyNodes;
    bingoLine_ = card->bingoLine;
    const auto& cells = _grid->allNodes();
    // Numbers and cells are both column-major, so index i means the same place in each; the loop
    // stops at the shorter list.
    for (std::size_t i = 0; i < _panelNumbers.size() && i < cells.size(); ++i) {
        cells[i]->number = _panelNumbers[i];
        cells[i]->ShowSetNumberAction();
    }
}

// Reads the cells by column and row, so the result follows their present places: with 5 rows, the
// cell in column 2, row 3 lands at index 2 * 5 + 3 = 13. Needs a cell at every place. Call it
// after cells change places, since GetGameOverBingoShapes works from these numbers.
void BingoPanelCtrl::RebuildNumber() {
    if (!_grid) {
        return;
    }
    _panelNumbers.clear();
    for (int column = 0; column < _grid->horiCount(); ++column) {
        for (int row = 0; row < _grid->vertiCount(); ++row) {
            _panelNumbers.push_back(_grid->GetNode(column, row)->number);
        }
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
    // Without a reordering step the grid's own list is searched, which saves copying it.
    if (!opration) {
        return FirstMeeting(_grid->allNodes(), condition);
    }
    // The step gets a copy because other code finds cells by their index in the grid's list, so
    // that order must not change.
    std::vector<NodePtr> cells = _grid->allNodes();
    opration(cells);
    return FirstMeeting(cells, condition);
}

BingoPanelCtrl::NodePtr BingoPanelCtrl::FindNodeByNumber(int number) const {
    return FindNode([number](const BingoGridNode& node) { return node.number == number; });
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
    std::array<int, kCardCellCount> buffer{};
    const std::span<const int> numbers = GetSelectNumber(buffer);
    // The span points into the local buffer, so the numbers are copied out before it goes away.
    return {numbers.begin(), numbers.end()};
}

std::span<const int> BingoPanelCtrl::GetSelectNumber(std::span<int, kCardCellCount> numbers) const {
    // Every cell's number is written at the end of the filled part, which grows only for a daubed cell:
    // no branch on the daubs, which follow the calls.
    std::size_t count = 0;
    if (_grid) {
        const auto& cells = _grid->allNodes();
        for (std::size_t cell = 0; cell < std::min(cells.size(), numbers.size()); ++cell) {
            // For numbers 3, 8, 12 with only 8 daubed, 3 goes to slot 0, 8 overwrites it and count
            // becomes 1, then 12 goes to slot 1 and the result is just 8. count never exceeds
            // cell, so the write stays in the buffer; what lies behind the result is leftover.
            numbers[count] = cells[cell]->number;
            count += cells[cell]->selectState == NodeSelectState::SelectedRight ? 1 : 0;
        }
    }
    return numbers.first(count);
}

bool BingoPanelCtrl::CheckIsGetBingo() const {
    // The null tests come first because the search walks the grid. One wrongly daubed cell blocks
    // the claim even when a line is complete.
    if (!_grid || !_bingoChecker || std::ranges::any_of(_grid->allNodes(), [](const NodePtr& node) {
            return node->selectState == NodeSelectState::SelectedError;
        })) {
        return false;
    }
    return _bingoChecker->HasBingo();
}

BingoPanelCtrl::NodeLines BingoPanelCtrl::GetGameOverBingoShapes() const {
    if (!_grid) {
        return {};
    }
    // The shape is worked out from numbers and calls alone and never reads selectState, which is
    // why lines the player missed are found too.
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
        // A cell in SelectedError also counts as missed once its number is called, since only
        // SelectedRight is left out.
        return node.selectState != NodeSelectState::SelectedRight && caller.CheckNumberIsCalled(node.number);
    });
}

void BingoPanelCtrl::CreateToolsGridNode(std::span<const ToolsItem> createItems) {
    // Cells that already hold an item are left out, so a second call adds items without replacing
    // earlier ones. The card is square, so the centre column index also serves as the centre row.
    std::vector<NodePtr> candidates = FindNodes([](const BingoGridNode& node) {
        return node.itemType == ItemType::None &&
               !(node.horiPosIndex == kCardCentreColumn && node.vertPosIndex == kCardCentreColumn);
    });
    SomeExtend::RandomConfuse(candidates, 0);
    for (const ToolsItem& stack : createItems) {
        // Each cell taken leaves the list, so none gets two items. With 4 free cells, stacks of 3
        // and 2 place 3 and then 1, and the last unit is dropped.
        for (int unit = 0; unit < stack.count && !candidates.empty(); ++unit) {
            const NodePtr cell = SomeExtend::PopTail(candidates);
            // The type is set first because the icon step receives only the cell.
            cell->itemType = KXCommonFunction::ToolsKeyToType(stack.type);
            NodeOprations::DoCreateItemTypeIcon(cell);
        }
    }
}

} // namespace bingo
