/*
 * Forwards three drag events through Raise, which packs the node and the pointer position for the
 * matching callback if one is set.
 */
#include "toolkit/DragEventListener.h"

namespace bingo {

void DragEventListener::Raise(const Callback& callback, const plat::ui::PointerEventData& eventData) const {
    if (callback) {
        callback(DragEventParm{node(), {eventData.position.x, eventData.position.y, 0.0F}});
    }
}

void DragEventListener::OnBeginDrag(plat::ui::PointerEventData& eventData) {
    Raise(onBeginDrag, eventData);
}
void DragEventListener::OnDrag(plat::ui::PointerEventData& eventData) {
    Raise(onDrag, eventData);
}
void DragEventListener::OnEndDrag(plat::ui::PointerEventData& eventData) {
    Raise(onEndDrag, eventData);
}

// Drops the handlers, so that an event arriving later finds no callback to run.
void DragEventListener::OnDestroy() {
    onBeginDrag = nullptr;
    onDrag = nullptr;
    onEndDrag = nullptr;
}

} // namespace bingo
