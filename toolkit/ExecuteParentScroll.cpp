/*
 * Passes each phase of a drag on by having the event system call the matching drag interface on a
 * separately chosen node, with the same event object. The three targets are independent, so one
 * gesture can be split between nodes. RealDrag stands outside that path and is called by other
 * code.
 */
#include "toolkit/ExecuteParentScroll.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollRectDrag.h"

namespace bingo {

using plat::ui::EventSystem;
using plat::ui::PointerEventData;

void ExecuteParentScroll::OnBeginDrag(PointerEventData& eventData) {
    EventSystem::Execute<plat::ui::IBeginDragHandler>(
        beginHandler, [&](plat::ui::IBeginDragHandler& handler) { handler.OnBeginDrag(eventData); });
}

void ExecuteParentScroll::OnDrag(PointerEventData& eventData) {
    EventSystem::Execute<plat::ui::IDragHandler>(
        dragHandler, [&](plat::ui::IDragHandler& handler) { handler.OnDrag(eventData); });
}

void ExecuteParentScroll::OnEndDrag(PointerEventData& eventData) {
    EventSystem::Execute<plat::ui::IEndDragHandler>(
        endDragHander, [&](plat::ui::IEndDragHandler& handler) { handler.OnEndDrag(eventData); });
}

void ExecuteParentScroll::RealDrag(const PointerEventData& eventData) const {
    if (const auto view = node()->GetComponent<plat::ui::ScrollRect>()) {
        plat::ui::ScrollRectDrag::Drag(*view, eventData);
    }
}

} // namespace bingo
