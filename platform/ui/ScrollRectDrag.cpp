/*
 * Moves a scroll view's content by the distance the pointer travelled, measured in the space of
 * the content's parent, where anchored positions are expressed.
 */
#include "platform/ui/ScrollRectDrag.h"

#include "platform/core/Node.h"
#include "platform/ui/UIRaycaster.h"

namespace plat::ui {

void ScrollRectDrag::Drag(const ScrollRect& view, const PointerEventData& eventData) {
    const Ref<RectTransform>& content = view.content();
    if (!content) {
        return;
    }
    const Ref<Node> contentNode = content->node();
    const Ref<Node> space = contentNode->parent() ? contentNode->parent() : contentNode;
    // The pointer's previous place is its position minus the delta; converting both points the
    // same way makes their difference a local distance.
    const Vector3 from = space->InverseTransformPoint(
        UIRaycaster::ScreenToCanvasWorld(contentNode, eventData.position - eventData.delta));
    const Vector3 to =
        space->InverseTransformPoint(UIRaycaster::ScreenToCanvasWorld(contentNode, eventData.position));
    const Vector2 move{view.horizontal() ? to.x - from.x : 0.0F, view.vertical() ? to.y - from.y : 0.0F};
    content->SetAnchoredPosition(content->anchoredPosition() + move);
}

} // namespace plat::ui
