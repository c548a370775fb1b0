/*
 * Turns presses and releases into events while interactable is set, and passes a press on as a
 * pointer entry to the topmost node under it.
 */
#include "toolkit/PointerDonwUpListener.h"

#include "platform/core/Node.h"
#include "platform/ui/UIRaycaster.h"
#include "toolkit/PointerInOutListener.h"

namespace bingo {

void PointerDonwUpListener::OnPointerDown(plat::ui::PointerEventData& eventData) {
    if (!interactable) {
        return;
    }
    onPointerDown.Invoke();
    if (const plat::Ref<plat::Node> top = plat::ui::UIRaycaster::RaycastTop(eventData.position)) {
        if (const auto entered = top->GetComponent<PointerInOutListener>()) {
            entered->HandlePointerEnter();
        }
    }
}

void PointerDonwUpListener::OnPointerUp(plat::ui::PointerEventData& /*eventData*/) {
    // The flag is read again here, so switching it off during a press suppresses the release
    // event.
    if (interactable) {
        onPoinerUp.Invoke();
    }
}

} // namespace bingo
