#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/EventHandlers.h"

namespace bingo {

struct DragEventParm {
    plat::Ref<plat::Node> target;
    // The pointer's screen position in pixels, z = 0.
    plat::Vector3 position;
};

// Hands the node's drag begin, drag and drag end to one optional callback each.
class DragEventListener final : public plat::Component,
                                public plat::ui::IBeginDragHandler,
                                public plat::ui::IDragHandler,
                                public plat::ui::IEndDragHandler {
public:
    static constexpr const char* kTypeName = "DragEventListener";

    using Callback = plat::Delegate<void(const DragEventParm&)>;

    Callback onBeginDrag;
    Callback onDrag;
    Callback onEndDrag;

    void OnBeginDrag(plat::ui::PointerEventData& eventData) override;
    void OnDrag(plat::ui::PointerEventData& eventData) override;
    void OnEndDrag(plat::ui::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    void Raise(const Callback& callback, const plat::ui::PointerEventData& eventData) const;
};

} // namespace bingo
