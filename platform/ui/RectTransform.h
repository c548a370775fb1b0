#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Rect.h"

#include <array>
#include <optional>

namespace plat::ui {

class CopyContext;
struct RectLayout;

// The layout of a UI node inside its parent's rectangle. Anchors are fractions of the parent's rectangle
// (equal anchors pin the node to a point, different ones stretch it); the pivot is the fraction of the
// node's own rectangle that sits at its position; sizeDelta is the size beyond the anchors' span;
// anchoredPosition is the pivot's offset from the anchor point (the anchors' span at the pivot's
// fractions). A root, or a node whose parent has no rect transform, is laid out in an empty rectangle at
// the origin.
//
// The node's local position follows the layout: changing any value here moves the node (and keeps the
// anchored positions of the nodes below), and a move of the node's local position by other code (a tween)
// is adopted as a new anchored position. After the node is put under another parent keeping its local
// position, or the parent's rectangle changes, the anchored position is kept and the node is placed again
// the next time it is synced: on every read of anchoredPosition, on every change here, and once per frame.
class RectTransform final : public Component {
public:
    [[nodiscard]] Vector2 anchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    [[nodiscard]] Vector2 anchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    [[nodiscard]] Vector2 pivot() const noexcept { return pivot_; }
    void SetPivot(Vector2 pivot);
    [[nodiscard]] Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);
    [[nodiscard]] Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 position);

    // The node's rectangle in its own local space, relative to the pivot.
    [[nodiscard]] Rect rect() const;
    // The rectangle this node is laid out in: the parent's rect, or an empty one at the origin.
    [[nodiscard]] Rect parentRect() const;
    // World positions of the rectangle's corners: lower-left, upper-left, upper-right, lower-right.
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;

    // Places the node from its anchored position (or adopts a move made by other code), and then every
    // rect transform below it.
    void SyncLayout();

    // Sets every layout value at once, as a template describes them.
    void Apply(const RectLayout& layout);
    void CopyProperties(const RectTransform& source, const CopyContext& context);

protected:
    void Update() override { Sync(); }

private:
    // Sync of this node alone.
    void Sync();
    void SyncChildren();
    // Sets the node's local position from the anchored position.
    void Place();
    // True when the node's local position is not the one this last placed or adopted.
    [[nodiscard]] bool MovedByOtherCode(Vector3 localPosition) const;
    // The anchored position a sync would settle on, without syncing.
    [[nodiscard]] Vector2 CurrentAnchoredPosition() const;
    // Applies a change of the layout values, keeping the anchored positions here and below.
    template <class Change>
    void ChangeLayout(Change&& change);
    [[nodiscard]] Vector2 AnchorReference() const;
    [[nodiscard]] Vector2 Size() const;

    Vector2 anchorMin_{0.5F, 0.5F};
    Vector2 anchorMax_{0.5F, 0.5F};
    Vector2 pivot_{0.5F, 0.5F};
    Vector2 sizeDelta_{100.0F, 100.0F};
    Vector2 anchoredPosition_;
    // The node's local position when this was last in line with it; none before the first sync.
    std::optional<Vector3> syncedLocalPosition_;
};

} // namespace plat::ui
