#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace bingo {

// Sits on a scroll view and hands its drags to the drag handlers of other nodes instead of scrolling:
// begin drag to beginHandler, drag to dragHandler, end drag to endDragHander; a missing handler drops
// the event. RealDrag scrolls the view itself for a drag event.
class ExecuteParentScroll final : public plat::Component,
                                  public plat::ui::IBeginDragHandler,
                                  public plat::ui::IDragHandler,
                                  public plat::ui::IEndDragHandler {
public:
    static constexpr const char* kTypeName = "ExecuteParentScroll";

    plat::Ref<plat::Node> beginHandler;
    plat::Ref<plat::Node> dragHandler;
    plat::Ref<plat::Node> endDragHander;

    void OnBeginDrag(plat::ui::PointerEventData& eventData) override;
    void OnDrag(plat::ui::PointerEventData& eventData) override;
    void OnEndDrag(plat::ui::PointerEventData& eventData) override;

    // The view's own scrolling for that drag step; nothing without a scroll view on this node.
    void RealDrag(const plat::ui::PointerEventData& eventData) const;
};

} // namespace bingo
