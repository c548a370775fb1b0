#include "toolkit/PointerInOutListener.h"

#include "platform/ui/TemplateProperties.h"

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

void PointerInOutListener::ReadProperties(const plat::ui::TemplateProperties& properties) {
    interactable = properties.Bool("interactable", interactable);
}

} // namespace bingo
