#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Property.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/ColorGridNode.h"
#include "toolkit/GridActiveSize.h"
#include "toolkit/GridOpreationType.h"
#include "toolkit/ISupuerGridDataCtrl.h"
#include "toolkit/SuperGird.h"

#include <memory>
#include <optional>
#include <tuple>

namespace bingo {

// A grid window over a data grid, shown in the component's own view rectangle (pivot at its centre):
// each node is a copy of nodePrefab under this node. The component tracks the primary pointer pressed on
// its own object (the topmost hit) and reports the operation it turns into: a drag past 1% of the screen
// width, a long touch held still for more than 0.3 s, a two-finger pinch, or a click on release; the
// mouse wheel over it is reported as a scale rate. Points "in the view" are the pointer's world point
// under the main camera in the rectangle's local space, on its plane (z = 0).
// Properties: "nodePrefab" (path of the cell template in the copy), "dataHoriCount", "dataVertCount",
// "nodeStartWidth", "nodeStartHeight", "nowScale".
class DragFixCountGrid final : public plat::Component,
                               public ISupuerGridDataCtrl<ColorGridNode>,
                               public plat::ui::IScrollHandler {
public:
    static constexpr const char* kTypeName = "DragFixCountGrid";

    using Grid = SuperGird<ColorGridNode>;
    using PositionCallback = plat::Delegate<void(plat::Vector3)>;
    using NodeCallback = plat::Delegate<void(ColorGridNode&)>;
    using RateCallback = plat::Delegate<void(float)>;
    using OperationCallback = plat::Delegate<void(GridOpreationType)>;

    // Seconds a still press needs to become a long touch (more than this).
    static constexpr float kPointerDownTimeIsLongToch = 0.3F;
    // Fraction of the screen width in pixels the pointer moves before a press counts as moved.
    static constexpr float kScreenWidthMissRate = 0.01F;

    Grid grid;
    plat::Ref<plat::Node> nodePrefab;
    int dataHoriCount = 0;
    int dataVertCount = 0;
    float nodeStartWidth = 0.0F;
    float nodeStartHeight = 0.0F;
    float nowScale = 1.0F;

    // The pointer's screen position when tracking starts.
    PositionCallback onGridOpreationStart;
    NodeCallback onGridNodeCreate;
    NodeCallback onGridNodeUpdateDataIndex;
    // The movement in the view since the previous frame.
    PositionCallback onGridDrag;
    // Points in the view.
    PositionCallback onClickGrid;
    PositionCallback onLongTochGrid;
    // Pinch: current distance of the two touches over their distance when the pinch began.
    RateCallback onScaleGrid;
    // Wheel: the scale rate of one wheel step.
    RateCallback onScroll;
    OperationCallback onGridOpretionOver;

    // Wheel delta d to scale rate: 1 + d/5 for d > 0, else 1 - |d| / (|d| + 4).
    [[nodiscard]] static float WheelScaleRate(float delta);

    // Makes the nodes that cover the view (dropping the cells of an earlier grid).
    void CreateGrid(const plat::Ref<plat::Node>& prefab, int dataHori, int dataVert, float nodeWith,
                    float nodeHeight, int startDataIndex, plat::Vector3 startPos);
    // Lays every node out again and renumbers it from startDataIndex.
    void UpdateGrid(plat::Vector3 startPos, int startDataIndex, float gridNodeWidth, float gridNodeHeight);
    // Node size = start size * value, keeping the node under the view's centre in place. A value that is
    // not a positive finite number is ignored: a zero or undefined node size cannot be scaled back.
    void DoScale(float value);
    [[nodiscard]] std::shared_ptr<ColorGridNode> GetNodeByPos(plat::Vector3 pos) const;
    // World position of the cell that shows the data index; zero when no node shows it or it has no cell.
    [[nodiscard]] plat::Vector3 GetPosByDataIndex(int dataIndex) const;
    void SetGridShowMinNodeWidth(float nodeWidth) noexcept { _gridShowMinNodeWidth = nodeWidth; }

    void DoCreateNode(ColorGridNode& node) override;
    void DoChangeDataIndex(ColorGridNode& node) override;
    void DoMoveNode(ColorGridNode& node) override;
    [[nodiscard]] bool NeedDrawGrid(ColorGridNode& node) override;
    void DoRebuildGird(ColorGridNode& node) override;

    void OnScroll(plat::ui::PointerEventData& eventData) override;

    [[nodiscard]] const plat::Ref<plat::ui::RectTransform>& panleRect() const noexcept {
        return _viewRectTransform;
    }
    [[nodiscard]] const GridActiveSize& activeSize() const noexcept { return _activeSize; }
    [[nodiscard]] bool gridIsCreated() const noexcept { return _gridIsCreated; }
    // The rectangle's top-left corner in its own space, centred on the pivot.
    [[nodiscard]] plat::Vector3 rectLeftUpPos() const;
    [[nodiscard]] GridOpreationType opreationType() const noexcept { return _opreationType; }
    [[nodiscard]] bool isWaitPointerUp() const noexcept { return _isWaitPointerUp; }
    [[nodiscard]] plat::Vector3 nowSpeed() const noexcept { return _nowSpeed; }
    [[nodiscard]] float scrennWidthMiss() const noexcept { return _scrennWidthMiss; }
    [[nodiscard]] float gridShowMinNodeWidth() const noexcept { return _gridShowMinNodeWidth; }

    static constexpr auto Properties() {
        using plat::ui::Property;
        return std::tuple{Property("nodePrefab", &DragFixCountGrid::nodePrefab),
                          Property("dataHoriCount", &DragFixCountGrid::dataHoriCount),
                          Property("dataVertCount", &DragFixCountGrid::dataVertCount),
                          Property("nodeStartWidth", &DragFixCountGrid::nodeStartWidth),
                          Property("nodeStartHeight", &DragFixCountGrid::nodeStartHeight),
                          Property("nowScale", &DragFixCountGrid::nowScale)};
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Camera, movement threshold, view rectangle and visible area; once, at start or at the first grid.
    void SetUpView();
    // A press on this node's own object (the topmost hit) starts tracking.
    void TryStartTracking();
    // Advances the operation; false when this frame's handling ends here.
    bool TrackOperation();
    bool DecideOperation();
    void FinishOperation();
    void DoDrag();
    void DoLongTouch();
    void ReportPinch() const;
    // None without a camera or a view rectangle.
    [[nodiscard]] std::optional<plat::Vector3> PointInView(plat::Vector2 screenPoint) const;
    [[nodiscard]] float DistanceFromStart() const;
    // Seconds since the press that started tracking.
    [[nodiscard]] float HeldSeconds() const;
    void DestroyCells();
    static void SizeCell(const ColorGridNode& node);

    bool _gridIsCreated = false;
    plat::Ref<plat::ui::RectTransform> _viewRectTransform;
    GridActiveSize _activeSize;
    GridOpreationType _opreationType = GridOpreationType::None;
    plat::Vector3 _nowSpeed;
    // Screen pixels: where the press began, and then where the last long touch was reported.
    plat::Vector2 _pointerStartPos;
    // The previous drag point in the view.
    plat::Vector3 _pointerLastFrmaePos;
    bool _isWaitPointerUp = false;
    plat::Ref<plat::ui::Camera> _uiCamera;
    float _pointerDownTime = 0.0F;
    float _scaleStartDistance = 0.0F;
    float _pointerDownTimeIsLongToch = kPointerDownTimeIsLongToch;
    float _scrennWidthMiss = 0.0F;
    float _gridShowMinNodeWidth = 0.0F;
    bool _viewIsSetUp = false;
};

} // namespace bingo
