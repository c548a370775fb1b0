/*
 * Lays child rectangles out in a grid. Update compares a fresh snapshot of the rectangle, settings
 * and placed children with the one stored by the last ApplyLayout, and lays out again only when
 * they differ. ApplyLayout works out how many cells go each way, aligns the block they fill inside
 * the padding, then hands each child to PlaceAlong once per axis.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace plat::ui {
namespace {

constexpr int kAlignmentsPerRow = 3;
constexpr float kAlignmentStep = 0.5F;
// Keeps a row that fits exactly from losing a cell to rounding.
constexpr float kFitTolerance = 0.001F;

// Rounds up for positive divisors: 7 over 3 gives 9 / 3 = 3, while 6 over 3 gives 8 / 3 = 2.
int CeilDivide(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

// Cells that fit along one side when the count is not fixed.
int FittingCells(float available, float cell, float spacing) {
    if (cell + spacing <= 0.0F) {
        return INT_MAX;
    }
    // A row of n cells has n - 1 gaps, so one spacing is added to the room: a width of 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3.
    return std::max(1,
                    static_cast<int>(std::floor((available + spacing + kFitTolerance) / (cell + spacing))));
}

// Puts the child's rectangle at an inset from the container's left (axis 0) or top (axis 1) edge.
void PlaceAlong(RectTransform& child, int axis, float inset, float size) {
    Vector2 anchorMin = child.anchorMin();
    Vector2 anchorMax = child.anchorMax();
    Vector2 sizeDelta = child.sizeDelta();
    Vector2 position = child.anchoredPosition();
    const Vector2 pivot = child.pivot();
    // Both anchors sit on one edge, which makes sizeDelta the size itself. With inset 20, size 100
    // and pivot 0.5, x becomes 70 and y becomes -70, as y runs upward.
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.0F;
        sizeDelta.x = size;
        position.x = inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1.0F;
        sizeDelta.y = size;
        position.y = -inset - size * (1.0F - pivot.y);
    }
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(position);
}

} // namespace

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    settings_.constraint = constraint;
    settings_.constraintCount = std::max(1, count);
}

GridLayoutGroup::Snapshot GridLayoutGroup::TakeSnapshot() const {
    Snapshot snapshot{{}, settings_, {}};
    const auto& owner = node().Get();
    if (const auto layout = owner.GetComponent<RectTransform>()) {
        snapshot.rect = layout->rect();
    }
    for (int index = 0; index < owner.childCount(); ++index) {
        const auto child = owner.GetChild(index);
        // ApplyLayout picks children by the same test; change both together, or the snapshot no
        // longer describes what was placed. Ids are kept in child order, so a reorder counts as a
        // change.
        if (child->activeSelf() && child->GetComponent<RectTransform>()) {
            snapshot.children.push_back(child->instanceId());
        }
    }
    return snapshot;
}

void GridLayoutGroup::Update() {
    if (!laidOut_ || *laidOut_ != TakeSnapshot()) {
        ApplyLayout();
    }
}

void GridLayoutGroup::ApplyLayout() {
    const auto& owner = node().Get();
    std::vector<Ref<RectTransform>> children;
    for (int index = 0; index < owner.childCount(); ++index) {
        const auto child = owner.GetChild(index);
        if (auto layout = child->GetComponent<RectTransform>(); layout && child->activeSelf()) {
            children.push_back(std::move(layout));
        }
    }
    // Stored before the early return, so an empty grid is not laid out again every frame.
    laidOut_ = TakeSnapshot();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const Settings& s = settings_;
    const Rect rect = laidOut_->rect;
    const float horizontalPadding = static_cast<float>(s.padding.left + s.padding.right);
    const float verticalPadding = static_cast<float>(s.padding.top + s.padding.bottom);

    int cellCountX = 0;
    int cellCountY = 0;
    if (s.constraint == Constraint::FixedColumnCount) {
        cellCountX = s.constraintCount;
        cellCountY = CeilDivide(count, cellCountX);
    } else if (s.constraint == Constraint::FixedRowCount) {
        cellCountY = s.constraintCount;
        cellCountX = CeilDivide(count, cellCountY);
    } else {
        cellCountX = FittingCells(rect.width - horizontalPadding, s.cellSize.x, s.spacing.x);
        cellCountY = FittingCells(rect.height - verticalPadding, s.cellSize.y, s.spacing.y);
    }

    // Relies on the order of the Corner values: the remainder marks the right side, the quotient
    // the bottom. LowerLeft is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(s.startCorner) % 2;
    const int cornerY = static_cast<int>(s.startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualCellCountX = 0;
    int actualCellCountY = 0;
    if (s.startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells really used, so that alignment ignores unused columns: with 4 columns
        // fitting and 2 children, the block is 2 wide and 1 high.
        actualCellCountX = std::clamp(cellCountX, 1, count);
        actualCellCountY = std::clamp(cellCountY, 1, CeilDivide(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, count);
        actualCellCountX = std::clamp(cellCountX, 1, CeilDivide(count, cellsPerMainAxis));
    }

    const Vector2 required{static_cast<float>(actualCellCountX) * s.cellSize.x +
                               static_cast<float>(actualCellCountX - 1) * s.spacing.x,
                           static_cast<float>(actualCellCountY) * s.cellSize.y +
                               static_cast<float>(actualCellCountY - 1) * s.spacing.y};
    // The anchor value is read as row times 3 plus column: 5 gives column 2 and row 1, so alignX
    // is 1 and alignY is 0.5.
    const int alignment = static_cast<int>(s.childAlignment);
    const float alignX = static_cast<float>(alignment % kAlignmentsPerRow) * kAlignmentStep;
    const float alignY = static_cast<float>(alignment / kAlignmentsPerRow) * kAlignmentStep;
    const Vector2 start{
        static_cast<float>(s.padding.left) + (rect.width - required.x - horizontalPadding) * alignX,
        static_cast<float>(s.padding.top) + (rect.height - required.y - verticalPadding) * alignY};

    for (int index = 0; index < count; ++index) {
        int column = s.startAxis == Axis::Horizontal ? index % cellsPerMainAxis : index / cellsPerMainAxis;
        int row = s.startAxis == Axis::Horizontal ? index / cellsPerMainAxis : index % cellsPerMainAxis;
        // With 3 columns filled horizontally, child 5 falls at column 2, row 1; a right-hand start
        // corner mirrors it to column 0.
        if (cornerX == 1) {
            column = actualCellCountX - 1 - column;
        }
        if (cornerY == 1) {
            row = actualCellCountY - 1 - row;
        }
        auto& child = *children[static_cast<std::size_t>(index)];
        PlaceAlong(child, 0, start.x + (s.cellSize.x + s.spacing.x) * static_cast<float>(column),
                   s.cellSize.x);
        PlaceAlong(child, 1, start.y + (s.cellSize.y + s.spacing.y) * static_cast<float>(row), s.cellSize.y);
    }
}

} // namespace plat::ui
