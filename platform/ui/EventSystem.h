#pragma once

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"

#include <utility>

namespace plat::ui {

// Routes the primary pointer to the UI, once per frame right after the input is sampled: enter and exit
// as the topmost hit changes; on a press, pointer down to the nearest down handler; moves past the drag
// threshold begin a drag of the nearest drag handler (or scroll view), then drag every frame the pointer
// moves; on the release, pointer up to the node that took the press, a click when the release is over
// the same click target and no drag began, and drop and end drag when dragging; wheel scrolls go to the
// nearest scroll handler under the pointer. A click target is the nearest node with a click handler, a
// button or a toggle; a click without a handler presses the button or switches the toggle. Main thread
// only.
class EventSystem {
public:
    // Pixels the pointer must move from the press before a drag begins.
    static constexpr float kDragThreshold = 10.0F;

    [[nodiscard]] static EventSystem& Instance();

    void Process();
    // Forgets the press, drag and hover in progress.
    void Reset();

    [[nodiscard]] const PointerEventData& pointer() const noexcept { return data_; }

    // The nearest node, from this one up, with an enabled component implementing the handler.
    template <class Handler>
    [[nodiscard]] static Ref<Node> FindHandlerNode(Ref<Node> from) {
        for (Ref<Node> current = std::move(from); current; current = current->parent()) {
            if (HasHandler<Handler>(*current)) {
                return current;
            }
        }
        return {};
    }

    // Calls every enabled handler of that type on the node; nothing for an empty node.
    template <class Handler, class Call>
    static void Execute(const Ref<Node>& node, Call&& call) {
        if (!node) {
            return;
        }
        for (const Ref<Component>& component : node->GetComponents<Component>()) {
            if (auto* handler = dynamic_cast<Handler*>(component.TryGet());
                handler != nullptr && component->isActiveAndEnabled()) {
                Guard::Run([&] { call(*handler); }, "UI event handler");
            }
        }
    }

private:
    struct DragTarget {
        Ref<Node> node;
        // Set when the target is a scroll view's own dragging.
        Ref<ScrollRect> view;
    };

    EventSystem() = default;

    template <class Handler>
    [[nodiscard]] static bool HasHandler(const Node& node) {
        for (const Ref<Component>& component : node.GetComponents<Component>()) {
            if (dynamic_cast<Handler*>(component.TryGet()) != nullptr && component->isActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] static Ref<Node> FindClickTarget(Ref<Node> from);
    [[nodiscard]] static DragTarget FindDragTarget(Ref<Node> from);
    static void Click(const Ref<Node>& target, PointerEventData& data);

    void UpdateHover(const Ref<Node>& hit);
    void Press(const Ref<Node>& hit);
    void UpdateDrag();
    void Release(const Ref<Node>& hit);
    void Scroll(const Ref<Node>& hit);

    PointerEventData data_;
    bool pressed_ = false;
    Ref<Node> clickTarget_;
    DragTarget dragTarget_;
};

} // namespace plat::ui
