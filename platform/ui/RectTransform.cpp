/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a node position,
 * both measured against the parent's rectangle, which is computed on demand up the chain. The
 * placement exists twice, as anchoredPosition_ and as the node's local position;
 * syncedLocalPosition_ holds the value on which both last agreed, so a move made directly on the
 * node is noticed and adopted. Layout changes then run down to the children.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Node.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/RectLayout.h"

#include <utility>

namespace plat::ui {
namespace {

Vector2 Lerp(Vector2 from, Vector2 to, Vector2 fraction) {
    return {from.x + (to.x - from.x) * fraction.x, from.y + (to.y - from.y) * fraction.y};
}

Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

template <class Change>
void RectTransform::ChangeLayout(Change&& change) {
    // Must precede the change: a direct move of the node is converted with the old anchors and
    // pivot, and would otherwise be overwritten by Place.
    Sync();
    std::forward<Change>(change)();
    Place();
    SyncChildren();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    ChangeLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    ChangeLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    ChangeLayout([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    ChangeLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // The rectangles below do not depend on this node's position.
    Sync();
    anchoredPosition_ = position;
    Place();
}

void RectTransform::Apply(const RectLayout& layout) {
    ChangeLayout([&] {
        anchorMin_ = layout.anchorMin;
        anchorMax_ = layout.anchorMax;
        pivot_ = layout.pivot;
        sizeDelta_ = layout.sizeDelta;
        anchoredPosition_ = layout.anchoredPosition;
    });
}

void RectTransform::CopyProperties(const RectTransform& source, const CopyContext& /*context*/) {
    // The source is const and cannot be synced, so a direct move of its node is worked out here
    // without being stored.
    Apply({source.anchorMin_, source.anchorMax_, source.pivot_, source.sizeDelta_,
           source.CurrentAnchoredPosition()});
}

// The pivot is the origin: a size of 100 by 40 with pivot (0.5, 0) spans x -50 to 50 and y 0 to
// 40.
Rect RectTransform::rect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Only the direct parent counts. Without one that has a rect transform the result is empty, so
// anchors add nothing and sizeDelta_ alone gives the size.
Rect RectTransform::parentRect() const {
    const auto owner = node();
    if (!owner) {
        return {};
    }
    const auto parent = owner->parent();
    if (!parent) {
        return {};
    }
    const auto parentLayout = parent->GetComponent<RectTransform>();
    return parentLayout ? parentLayout->rect() : Rect{};
}

// Order: lower left, upper left, upper right, lower right, in the node's own axes.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect local = rect();
    const auto& owner = node().Get();
    return {owner.TransformPoint({local.xMin(), local.yMin()}),
            owner.TransformPoint({local.xMin(), local.yMax()}),
            owner.TransformPoint({local.xMax(), local.yMax()}),
            owner.TransformPoint({local.xMax(), local.yMin()})};
}

void RectTransform::SyncLayout() {
    Sync();
    SyncChildren();
}

void RectTransform::Sync() {
    const auto owner = node();
    if (!owner) {
        return;
    }
    const Vector3 local = owner->localPosition();
    if (MovedByOtherCode(local)) {
        anchoredPosition_ = local.xy() - AnchorReference();
        syncedLocalPosition_ = local;
    } else {
        // An unmoved node is still placed again, since the parent's rectangle may have changed.
        Place();
    }
}

// Before the first placement the node's own position wins. Depth is ignored, so changing z alone
// is no move.
bool RectTransform::MovedByOtherCode(Vector3 localPosition) const {
    return !syncedLocalPosition_ || localPosition.xy() != syncedLocalPosition_->xy();
}

Vector2 RectTransform::CurrentAnchoredPosition() const {
    const auto owner = node();
    if (owner && MovedByOtherCode(owner->localPosition())) {
        return owner->localPosition().xy() - AnchorReference();
    }
    return anchoredPosition_;
}

void RectTransform::SyncChildren() {
    const auto owner = node();
    if (!owner) {
        return;
    }
    // Nodes below a node without a rect transform are laid out in an empty rectangle, not in this one.
    for (int index = 0; index < owner->childCount(); ++index) {
        if (const auto child = owner->GetChild(index)->GetComponent<RectTransform>()) {
            // Parents are synced before their children, whose placement reads the parent's
            // rectangle.
            child->SyncLayout();
        }
    }
}

void RectTransform::Place() {
    const auto owner = node();
    if (!owner) {
        // Forgetting the agreed position makes the next Sync with a node adopt that node's
        // position.
        syncedLocalPosition_.reset();
        return;
    }
    Vector3 local = owner->localPosition();
    const Vector2 placed = AnchorReference() + anchoredPosition_;
    local.x = placed.x;
    local.y = placed.y;
    owner->SetLocalPosition(local);
    // Recorded so that the next Sync does not mistake this placement for an outside move.
    syncedLocalPosition_ = local;
}

// The point anchoredPosition_ is measured from. With a parent spanning x -100 to 100, anchors at 0
// and 1 and a pivot of 0.25, it lies at x = -50.
Vector2 RectTransform::AnchorReference() const {
    const Rect parent = parentRect();
    const Vector2 fromAnchor = parent.min() + Times(anchorMin_, parent.size());
    const Vector2 toAnchor = parent.min() + Times(anchorMax_, parent.size());
    return Lerp(fromAnchor, toAnchor, pivot_);
}

Vector2 RectTransform::Size() const {
    // Anchors 0 and 1 in a parent 200 wide with a delta of -20 give 180; equal anchors give just
    // the delta.
    return Times(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

} // namespace plat::ui
