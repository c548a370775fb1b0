#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Property.h"
#include "platform/ui/UIEvent.h"

#include <tuple>

namespace bingo {

// Pointer enter and exit, while interactable. Property: "interactable" (true).
class PointerInOutListener final : public plat::Component,
                                   public plat::ui::IPointerEnterHandler,
                                   public plat::ui::IPointerExitHandler {
public:
    static constexpr const char* kTypeName = "PointerInOutListener";

    bool interactable = true;
    plat::ui::UIEvent<> onPointerIn;
    plat::ui::UIEvent<> onPoinerOut;

    // What an entry of the pointer does; also run for a press on a pointer-down listener above this node.
    void HandlePointerEnter();

    void OnPointerEnter(plat::ui::PointerEventData& eventData) override;
    void OnPointerExit(plat::ui::PointerEventData& eventData) override;

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("interactable", &PointerInOutListener::interactable)};
    }
};

} // namespace bingo
