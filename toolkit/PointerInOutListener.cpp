/*
 * Forwards pointer enter and exit to argument-free events, testing interactable at the moment of
 * each call; entry goes through HandlePointerEnter so that other callers get the same test.
 */
#include "toolkit/PointerInOutListener.h"

namespace bingo {

void PointerInOutListener::HandlePointerEnter() {
    if (interactable) {
        onPointerIn.Invoke();
    }
}

void PointerInOutListener::OnPointerEnter(plat::ui::PointerEventData& /*eventData*/) {
    HandlePointerEnter();
}

void PointerInOutListener::OnPointerExit(plat::ui::PointerEventData& /*eventData*/) {
    if (interactable) {
        onPoinerOut.Invoke();
    }
}

} // namespace bingo
