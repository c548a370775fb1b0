/*
 * Turns each pointer, drag, drop and scroll event of a node into a call of the matching callback.
 * The handlers ignore the event data and go through Raise, which passes the node to the callback
 * if one is set. Get finds or adds the listener, and OnDestroy drops what the callbacks and
 * parameter hold.
 */
#include "toolkit/UIEventTriggerListener.h"

namespace bingo::MyUITools {

using plat::ui::PointerEventData;

// Repeated calls for one node share a listener, so assigning a callback replaces the one set
// earlier by other code.
plat::Ref<UIEventTriggerListener> UIEventTriggerListener::Get(const plat::Ref<plat::Node>& node) {
    if (auto listener = node->GetComponent<UIEventTriggerListener>()) {
        return listener;
    }
    return node->AddComponent<UIEventTriggerListener>();
}

void UIEventTriggerListener::Raise(const VoidDelegate& callback) const {
    if (callback) {
        callback(node());
    }
}

void UIEventTriggerListener::OnPointerClick(PointerEventData& /*eventData*/) {
    Raise(onClick);
}
void UIEventTriggerListener::OnPointerDown(PointerEventData& /*eventData*/) {
    Raise(onDown);
}
void UIEventTriggerListener::OnPointerEnter(PointerEventData& /*eventData*/) {
    Raise(onEnter);
}
void UIEventTriggerListener::OnPointerExit(PointerEventData& /*eventData*/) {
    Raise(onExit);
}
void UIEventTriggerListener::OnPointerUp(PointerEventData& /*eventData*/) {
    Raise(onUp);
}
void UIEventTriggerListener::OnDrag(PointerEventData& /*eventData*/) {
    Raise(onDrag);
}
void UIEventTriggerListener::OnEndDrag(PointerEventData& /*eventData*/) {
    Raise(onEndDrag);
}
void UIEventTriggerListener::OnDrop(PointerEventData& /*eventData*/) {
    Raise(onDrop);
}
void UIEventTriggerListener::OnScroll(PointerEventData& /*eventData*/) {
    Raise(onScroll);
}

void UIEventTriggerListener::OnDestroy() {
    // The callbacks often hold the screen that holds this node.
    for (VoidDelegate* callback : {&onClick, &onDown, &onEnter, &onExit, &onUp, &onSelect, &onUpdateSelect,
                                   &onDeSelect, &onDrag, &onEndDrag, &onDrop, &onScroll, &onMove}) {
        *callback = nullptr;
    }
    // A std::any can own a reference too, so it is emptied for the same reason.
    parameter.reset();
}

} // namespace bingo::MyUITools
