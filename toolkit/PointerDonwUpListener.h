#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIEvent.h"

#include <tuple>

namespace bingo {

// Pointer down and up, while interactable. A press also counts as an entry for a pointer-in listener on
// the topmost node under the pointer. Property: "interactable" (true).
class PointerDonwUpListener final : public plat::Component,
                                    public plat::ui::IPointerDownHandler,
                                    public plat::ui::IPointerUpHandler {
public:
    static constexpr const char* kTypeName = "PointerDonwUpListener";

    bool interactable = true;
    plat::ui::UIEvent<> onPointerDown;
    plat::ui::UIEvent<> onPoinerUp;

    void OnPointerDown(plat::ui::PointerEventData& eventData) override;
    void OnPointerUp(plat::ui::PointerEventData& eventData) override;

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("interactable", &PointerDonwUpListener::interactable)};
    }
};

} // namespace bingo
