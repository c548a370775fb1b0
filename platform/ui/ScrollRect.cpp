/*
 * Translates between the place of a content rectangle and a fraction per axis, measured in the
 * view's own space. Reading takes the content's world corners into that space; writing moves the
 * content in world space, one axis after the other, and then notifies. reportedContentPosition_ is
 * shared by the setter and Update: it holds the content's local position last accounted for, so
 * Update can tell a move made elsewhere from one already reported.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Node.h"

#include <algorithm>
#include <utility>

namespace plat::ui {
namespace {

constexpr int kHorizontalAxis = 0;
constexpr int kVerticalAxis = 1;

float Along(Vector2 vector, int axis) {
    return axis == kHorizontalAxis ? vector.x : vector.y;
}

} // namespace

void ScrollRect::SetContent(Ref<RectTransform> content) {
    content_ = std::move(content);
    // Forgetting the old position makes the next Update take the new content's place as a baseline
    // instead of reporting a move.
    reportedContentPosition_.reset();
}

Ref<RectTransform> ScrollRect::ViewRect() const {
    if (viewport_) {
        return viewport_;
    }
    return node()->GetComponent<RectTransform>();
}

// The box encloses all four corners along the view's axes, so rotated content is measured by its
// extent. Callers check beforehand that the content and the view exist.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const auto view = ViewRect();
    Bounds bounds{{0.0F, 0.0F}, {0.0F, 0.0F}};
    bool first = true;
    for (const Vector3 corner : content_->GetWorldCorners()) {
        const Vector2 local = view->node()->InverseTransformPoint(corner).xy();
        // Seeding from the first corner keeps the origin out of the box when the content does not
        // cover it.
        if (first) {
            bounds = {local, local};
            first = false;
        }
        bounds.min = {std::min(bounds.min.x, local.x), std::min(bounds.min.y, local.y)};
        bounds.max = {std::max(bounds.max.x, local.x), std::max(bounds.max.y, local.y)};
    }
    return bounds;
}

float ScrollRect::NormalizedAlong(float viewMin, float viewSize, float contentMin, float contentSize) {
    // Taking equal sizes here also keeps the division below from a zero divisor. For a view from 0
    // of size 100 and content from -100 of size 300, the result is (0 + 100) / 200 = 0.5.
    if (contentSize <= viewSize) {
        return viewMin > contentMin ? 1.0F : 0.0F;
    }
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() const {
    const auto view = ViewRect();
    if (!content_ || !view) {
        return {};
    }
    const Rect viewRect = view->rect();
    const Bounds bounds = ContentBounds();
    const Vector2 contentSize = bounds.max - bounds.min;
    return {NormalizedAlong(viewRect.xMin(), viewRect.width, bounds.min.x, contentSize.x),
            NormalizedAlong(viewRect.yMin(), viewRect.height, bounds.min.y, contentSize.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content_ || !ViewRect()) {
        return;
    }
    const Vector3 before = content_->node()->localPosition();
    MoveContentAlong(kHorizontalAxis, position.x);
    MoveContentAlong(kVerticalAxis, position.y);
    // Stored before the listeners run, so that the next Update does not report this move a second
    // time.
    reportedContentPosition_ = content_->node()->localPosition();
    if (*reportedContentPosition_ != before) {
        onValueChanged_.Invoke(normalizedPosition());
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition({position, verticalNormalizedPosition()});
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({horizontalNormalizedPosition(), position});
}

// Solves NormalizedAlong for the content's minimum. With a view from 0 of size 100, content of
// size 300 and position 0.5, 200 units are hidden and the minimum must lie at -100. The position
// is not clamped.
void ScrollRect::MoveContentAlong(int axis, float position) {
    const auto view = ViewRect();
    const Rect viewRect = view->rect();
    const Bounds bounds = ContentBounds();
    const float hiddenLength = Along(bounds.max - bounds.min, axis) - Along(viewRect.size(), axis);
    const float wantedMin = Along(viewRect.min(), axis) - position * hiddenLength;
    const float shift = wantedMin - Along(bounds.min, axis);
    const Vector3 shiftInView = axis == kHorizontalAxis ? Vector3{shift, 0.0F} : Vector3{0.0F, shift};
    // The same shift in the space of the content's parent.
    const auto& viewNode = view->node().Get();
    // Subtracting the transformed origin cancels the view's translation and leaves a pure offset
    // with its rotation and scale.
    const Vector3 worldShift = viewNode.TransformPoint(shiftInView) - viewNode.TransformPoint({});
    auto& contentNode = content_->node().Get();
    const Vector3 worldPosition = contentNode.position() + worldShift;
    contentNode.SetPosition(worldPosition);
    // Lets the rect transform adopt the move as its anchored position before the other axis is
    // measured.
    content_->SyncLayout();
}

void ScrollRect::Update() {
    if (!content_) {
        return;
    }
    const Vector3 position = content_->node()->localPosition();
    if (!reportedContentPosition_) {
        reportedContentPosition_ = position;
    } else if (*reportedContentPosition_ != position) {
        reportedContentPosition_ = position;
        onValueChanged_.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnDestroy() {
    // Listeners often hold the screen that holds this widget.
    onValueChanged_.RemoveAllListeners();
}

} // namespace plat::ui
