#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

#include <any>

namespace bingo::MyUITools {

// Forwards the UI events of its node to one optional callback per event, each given the node. The UI has
// no keyboard navigation, so onSelect, onUpdateSelect, onDeSelect and onMove are never called.
class UIEventTriggerListener final : public plat::Component,
                                     public plat::ui::IPointerClickHandler,
                                     public plat::ui::IPointerDownHandler,
                                     public plat::ui::IPointerEnterHandler,
                                     public plat::ui::IPointerExitHandler,
                                     public plat::ui::IPointerUpHandler,
                                     public plat::ui::IDragHandler,
                                     public plat::ui::IEndDragHandler,
                                     public plat::ui::IDropHandler,
                                     public plat::ui::IScrollHandler {
public:
    static constexpr const char* kTypeName = "UIEventTriggerListener";

    using VoidDelegate = plat::Delegate<void(const plat::Ref<plat::Node>&)>;

    // The node's listener, added when it has none.
    static plat::Ref<UIEventTriggerListener> Get(const plat::Ref<plat::Node>& node);

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onDeSelect;
    VoidDelegate onDrag;
    VoidDelegate onEndDrag;
    VoidDelegate onDrop;
    VoidDelegate onScroll;
    VoidDelegate onMove;
    // Free for the code that sets the callbacks.
    std::any parameter;

    void OnPointerClick(plat::ui::PointerEventData& eventData) override;
    void OnPointerDown(plat::ui::PointerEventData& eventData) override;
    void OnPointerEnter(plat::ui::PointerEventData& eventData) override;
    void OnPointerExit(plat::ui::PointerEventData& eventData) override;
    void OnPointerUp(plat::ui::PointerEventData& eventData) override;
    void OnDrag(plat::ui::PointerEventData& eventData) override;
    void OnEndDrag(plat::ui::PointerEventData& eventData) override;
    void OnDrop(plat::ui::PointerEventData& eventData) override;
    void OnScroll(plat::ui::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    void Raise(const VoidDelegate& callback) const;
};

} // namespace bingo::MyUITools
