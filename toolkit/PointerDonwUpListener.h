#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace plat::ui {
class TemplateProperties;
}

namespace bingo {

// Pointer down and up, while interactable. A press also counts as an entry for a pointer-in listener on
// the topmost node under the pointer. Property: "interactable" (true).
class PointerDonwUpListener final : public plat::Component,
                                    public plat::ui::IPointerDownHandler,
                                    public plat::ui::IPointerUpHandler {
public:
    bool interactable = true;
    plat::ui::UIEvent<> onPointerDown;
    plat::ui::UIEvent<> onPoinerUp;

    void OnPointerDown(plat::ui::PointerEventData& eventData) override;
    void OnPointerUp(plat::ui::PointerEventData& eventData) override;

    void ReadProperties(const plat::ui::TemplateProperties& properties);
};

} // namespace bingo
