/*
 * Connects a recycled grid of cells with pointer input. The grid side builds a SuperGird with this
 * component as its controller, whose Do methods create, size and refresh the cells. The input side
 * is a small state machine run by Update: a press starts tracking, later frames settle which
 * operation it is, and the release reports the end and resets the state. Gestures are only
 * reported through callbacks; the input methods shift or scale nothing themselves, so a handler
 * has to call UpdateGrid, DoScale or the grid.
 */
#include "toolkit/DragFixCountGrid.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Input.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIRaycaster.h"

#include <cmath>

namespace bingo {
namespace {

using plat::ui::Input;

constexpr int kPinchTouches = 2;
constexpr float kWheelGrowDivisor = 5.0F;
constexpr float kWheelShrinkOffset = 4.0F;

[[nodiscard]] float Distance(plat::Vector2 a, plat::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

[[nodiscard]] float TouchDistance() {
    return Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
}

} // namespace

// A delta of 1 gives 1.2 and a delta of -1 gives 1 - 1/5 = 0.8. The shrinking branch approaches 0
// for large deltas without going negative, so the rate does not flip the sign of a size; a delta
// of 0 gives 1.
float DragFixCountGrid::WheelScaleRate(float delta) {
    if (delta > 0.0F) {
        return 1.0F + delta / kWheelGrowDivisor;
    }
    const float size = std::abs(delta);
    return 1.0F - size / (size + kWheelShrinkOffset);
}

void DragFixCountGrid::Start() {
    SetUpView();
}

void DragFixCountGrid::SetUpView() {
    if (_viewIsSetUp) {
        return;
    }
    // Start and CreateGrid both come here, in either order, and the first call does the work.
    _viewIsSetUp = true;
    _uiCamera = plat::ui::Camera::main();
    _scrennWidthMiss = Input::screenSize().x * kScreenWidthMissRate;
    _viewRectTransform = node()->GetComponent<plat::ui::RectTransform>();
    if (_viewRectTransform) {
        const plat::ui::Rect rect = _viewRectTransform->rect();
        // Edges measured from the centre, in the order top, bottom, left, right: a 400 by 300 view
        // gives 150, -150, -200, 200.
        _activeSize = {rect.height / 2.0F, -rect.height / 2.0F, -rect.width / 2.0F, rect.width / 2.0F};
    }
}

plat::Vector3 DragFixCountGrid::rectLeftUpPos() const {
    if (!_viewRectTransform) {
        return plat::Vector3::zero();
    }
    const plat::ui::Rect rect = _viewRectTransform->rect();
    return {-rect.width / 2.0F, rect.height / 2.0F, 0.0F};
}

void DragFixCountGrid::CreateGrid(const plat::Ref<plat::Node>& prefab, int dataHori, int dataVert,
                                  float nodeWith, float nodeHeight, int startDataIndex,
                                  plat::Vector3 startPos) {
    // A grid made in the frame the component was added still covers the view.
    SetUpView();
    // The nodes of an earlier grid are dropped below; their cells must not stay on screen.
    DestroyCells();
    // Stored before the nodes are made, since DoCreateNode copies nodePrefab.
    nodePrefab = prefab;
    dataHoriCount = dataHori;
    dataVertCount = dataVert;
    nodeStartWidth = nodeWith;
    nodeStartHeight = nodeHeight;
    const std::shared_ptr<ISupuerGridDataCtrl<ColorGridNode>> self = plat::RefOf(*this).shared();
    grid = Grid(self, dataHori, dataVert);
    grid.SetGridData(_activeSize, nodeWith, nodeHeight, startPos, startDataIndex);
    grid.CreateGridNodes();
    _gridIsCreated = true;
}

void DragFixCountGrid::UpdateGrid(plat::Vector3 startPos, int startDataIndex, float gridNodeWidth,
                                  float gridNodeHeight) {
    grid.RebuildGrid(startPos, startDataIndex, gridNodeWidth, gridNodeHeight);
}

void DragFixCountGrid::DoScale(float value) {
    if (!std::isfinite(value) || value <= 0.0F) {
        return;
    }
    // Set before the grid is scaled, because the cell handlers read nowScale to size their text.
    nowScale = value;
    // The start sizes are passed, not the current ones, so scales do not accumulate: with a start
    // width of 100, a scale of 2 followed by 1.5 ends at 150, not 300.
    grid.DoScale(value, nodeStartWidth, nodeStartHeight);
}

std::shared_ptr<ColorGridNode> DragFixCountGrid::GetNodeByPos(plat::Vector3 pos) const {
    return grid.GetNodeByPos(pos);
}

plat::Vector3 DragFixCountGrid::GetPosByDataIndex(int dataIndex) const {
    const auto found = grid.GetNodeByDataIndex(dataIndex);
    if (!found || !found->obj) {
        return plat::Vector3::zero();
    }
    return found->obj->position();
}

// Walks the window's rows and columns, not the data's, and skips nodes that have no cell.
void DragFixCountGrid::DestroyCells() {
    for (int row = 0; row < grid.vertiCount(); ++row) {
        for (int column = 0; column < grid.horiCount(); ++column) {
            if (const auto cell = grid.Item(row, column); cell && cell->obj) {
                plat::World::Instance().DestroyImmediate(cell->obj);
            }
        }
    }
}

void DragFixCountGrid::SizeCell(const ColorGridNode& node) {
    if (!node.obj) {
        return;
    }
    if (const auto rect = node.obj->GetComponent<plat::ui::RectTransform>()) {
        rect->SetSizeDelta({node.width, node.height});
    }
}

void DragFixCountGrid::DoCreateNode(ColorGridNode& node) {
    if (!nodePrefab) {
        return;
    }
    const plat::Ref<plat::Node> cell = plat::ui::NodeCopier::Copy(nodePrefab, this->node());
    if (!cell) {
        return;
    }
    // The template may be kept hidden in the view; its copies are the visible cells.
    cell->SetActive(true);
    // Init gets the cell before SizeCell runs, since SizeCell leaves a node without an object
    // alone. The callback comes last and so sees a cell that is already sized and scaled.
    node.Init(cell);
    SizeCell(node);
    node.ScaleText(nowScale);
    onGridNodeCreate.InvokeIfSet(node);
}

void DragFixCountGrid::DoChangeDataIndex(ColorGridNode& node) {
    node.UpdateTouchObjPos();
    node.UpdateText();
    onGridNodeUpdateDataIndex.InvokeIfSet(node);
}

void DragFixCountGrid::DoMoveNode(ColorGridNode& node) {
    node.UpdateTouchObjPos();
}

bool DragFixCountGrid::NeedDrawGrid(ColorGridNode& /*node*/) {
    return true;
}

// Unlike DoMoveNode, a rebuild can change both the node's size and its data index, so the cell is
// resized and the index callback runs again.
void DragFixCountGrid::DoRebuildGird(ColorGridNode& node) {
    SizeCell(node);
    node.UpdateTouchObjPos();
    node.ScaleText(nowScale);
    onGridNodeUpdateDataIndex.InvokeIfSet(node);
}

void DragFixCountGrid::OnScroll(plat::ui::PointerEventData& eventData) {
    onScroll.InvokeIfSet(WheelScaleRate(eventData.scrollDelta.y));
}

void DragFixCountGrid::Update() {
    // A second press during tracking is ignored, so the start position and time stay those of the
    // first.
    if (Input::pointerWentDown() && !_isWaitPointerUp) {
        TryStartTracking();
    }
    if (!_isWaitPointerUp || !TrackOperation()) {
        return;
    }
    if (Input::pointerReleased()) {
        FinishOperation();
    }
}

void DragFixCountGrid::TryStartTracking() {
    const plat::Vector2 pointer = Input::pointerPosition();
    const auto hits = plat::ui::UIRaycaster::RaycastAll(pointer);
    // Compares with the topmost hit alone: if a child object is hit first, the press does not
    // start tracking.
    if (hits.empty() || hits.front().node != node()) {
        return;
    }
    _isWaitPointerUp = true;
    _opreationType = GridOpreationType::None;
    _pointerStartPos = pointer;
    _pointerDownTime = static_cast<float>(plat::Time::realtimeSinceStartup());
    onGridOpreationStart.InvokeIfSet({pointer.x, pointer.y, 0.0F});
}

// Once an operation is chosen it stays until the release, so a drag does not become a pinch when a
// second finger lands.
bool DragFixCountGrid::TrackOperation() {
    switch (_opreationType) {
    case GridOpreationType::Drag:
        DoDrag();
        return true;
    case GridOpreationType::LongTouch:
        DoLongTouch();
        return true;
    case GridOpreationType::Scale:
        ReportPinch();
        return true;
    case GridOpreationType::None:
        return DecideOperation();
    case GridOpreationType::Click:
        return true;
    }
    return true;
}

bool DragFixCountGrid::DecideOperation() {
    if (Input::touchCount() >= kPinchTouches) {
        _opreationType = GridOpreationType::Scale;
        // The reference for the whole pinch; ratios are reported from the next frame on.
        _scaleStartDistance = TouchDistance();
        return false;
    }
    const float distance = DistanceFromStart();
    // On a screen 1920 pixels wide the threshold is 19.2: a move of 20 pixels is a drag, while 5
    // pixels held for 0.4 s is a long touch. A short, still press stays None.
    if (distance > _scrennWidthMiss) {
        _opreationType = GridOpreationType::Drag;
        // The first drag step is measured from here.
        if (const auto point = PointInView(Input::pointerPosition())) {
            _pointerLastFrmaePos = *point;
        }
    } else if (distance < _scrennWidthMiss && HeldSeconds() > _pointerDownTimeIsLongToch) {
        _opreationType = GridOpreationType::LongTouch;
    }
    return true;
}

void DragFixCountGrid::FinishOperation() {
    // A press released while still undecided is a click. Without a point in the view onClickGrid
    // is skipped, yet the operation is still reported as Click.
    if (_opreationType == GridOpreationType::None) {
        _opreationType = GridOpreationType::Click;
        if (const auto point = PointInView(Input::pointerPosition())) {
            onClickGrid.InvokeIfSet(*point);
        }
    }
    const GridOpreationType finished = _opreationType;
    // Reset before the report, so that a failing handler cannot leave the grid tracking.
    _isWaitPointerUp = false;
    _opreationType = GridOpreationType::None;
    onGridOpretionOver.InvokeIfSet(finished);
}

void DragFixCountGrid::DoDrag() {
    const auto point = PointInView(Input::pointerPosition());
    if (!point) {
        return;
    }
    // A step per frame, not per second: moving from (10, 5) to (14, 2) reports (4, -3).
    _nowSpeed = *point - _pointerLastFrmaePos;
    _pointerLastFrmaePos = *point;
    onGridDrag.InvokeIfSet(_nowSpeed);
}

void DragFixCountGrid::DoLongTouch() {
    const plat::Vector2 pointer = Input::pointerPosition();
    // A long touch reports only after the pointer has moved by the threshold since the press or
    // the last report, so holding still raises no callback.
    if (Distance(pointer, _pointerStartPos) < _scrennWidthMiss) {
        return;
    }
    _pointerStartPos = pointer;
    if (const auto point = PointInView(pointer)) {
        onLongTochGrid.InvokeIfSet(*point);
    }
}

void DragFixCountGrid::ReportPinch() const {
    if (Input::touchCount() < kPinchTouches) {
        return;
    }
    const bool moved = Input::GetTouch(0).phase == plat::ui::TouchPhase::Moved ||
                       Input::GetTouch(1).phase == plat::ui::TouchPhase::Moved;
    // Two touches that began on one point give no ratio.
    if (!moved || !(_scaleStartDistance > 0.0F)) {
        return;
    }
    // Relative to the start of the pinch, not to the previous frame: 200 pixels growing to 300
    // reports 1.5. A handler should therefore apply it to the scale the pinch began with.
    onScaleGrid.InvokeIfSet(TouchDistance() / _scaleStartDistance);
}

float DragFixCountGrid::HeldSeconds() const {
    return static_cast<float>(plat::Time::realtimeSinceStartup()) - _pointerDownTime;
}

float DragFixCountGrid::DistanceFromStart() const {
    return Distance(Input::pointerPosition(), _pointerStartPos);
}

std::optional<plat::Vector3> DragFixCountGrid::PointInView(plat::Vector2 screenPoint) const {
    if (!_uiCamera || !_viewRectTransform) {
        return std::nullopt;
    }
    const plat::Vector3 world = _uiCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0F});
    plat::Vector3 local = node()->InverseTransformPoint(world);
    // Flattened after the transform, because depth has to be removed in the view's own space, not
    // in world space.
    local.z = 0.0F;
    return local;
}

void DragFixCountGrid::OnDestroy() {
    onGridOpreationStart = nullptr;
    onGridNodeCreate = nullptr;
    onGridNodeUpdateDataIndex = nullptr;
    onGridDrag = nullptr;
    onClickGrid = nullptr;
    onLongTochGrid = nullptr;
    onScaleGrid = nullptr;
    onScroll = nullptr;
    onGridOpretionOver = nullptr;
}

} // namespace bingo
