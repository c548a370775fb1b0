/*
 * Turns each frame's sampled pointer state into calls on UI components. Process casts one ray, and
 * the hit node it finds feeds the hover, press, release and scroll steps. The targets found at the
 * press stay fixed until the release, so a drag keeps its node even after the pointer has left it.
 * Handlers receive the one mutable data_ record, so what a handler writes there is read by the
 * later steps.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollRectDrag.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRaycaster.h"

#include <cmath>

namespace plat::ui {
namespace {

// Whether the node has an active, enabled control of the type, which a tap presses.
template <class Control>
bool HasActiveControl(const Node& node) {
    const Ref<Control> control = node.GetComponent<Control>();
    return control && control->isActiveAndEnabled();
}

} // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem instance;
    return instance;
}

// Drops the state without sending up, end drag or exit events. The remembered hover goes too, so a
// node still under the pointer is entered afresh on the next Process.
void EventSystem::Reset() {
    data_ = PointerEventData{};
    pressed_ = false;
    clickTarget_ = {};
    dragTarget_ = {};
}

void EventSystem::Process() {
    const Vector2 position = Input::pointerPosition();
    data_.delta = position - data_.position;
    data_.position = position;
    const Ref<Node> hit = UIRaycaster::RaycastTop(position);
    UpdateHover(hit);
    // Hover has already run, so a newly hit node gets its enter before its down. A press and
    // release sampled in the same frame still click, because Press sets pressed_ before the
    // release is tested.
    if (Input::pointerWentDown()) {
        Press(hit);
    }
    // Dragging runs before the release, so movement in the last frame is still delivered and can
    // still cancel the click.
    if (pressed_) {
        UpdateDrag();
    }
    if (Input::pointerReleased() && pressed_) {
        Release(hit);
    }
    Scroll(hit);
}

// One walk tests handlers and controls together, so the nearest of either kind wins. Press and
// Release both use it: pressing a button's label and releasing over its icon finds the same button
// node, which allows the click.
Ref<Node> EventSystem::FindClickTarget(Ref<Node> from) {
    for (Ref<Node> current = std::move(from); current; current = current->parent()) {
        if (HasHandler<IPointerClickHandler>(*current)) {
            return current;
        }
        if (HasActiveControl<Button>(*current) || HasActiveControl<Toggle>(*current)) {
            return current;
        }
    }
    return {};
}

EventSystem::DragTarget EventSystem::FindDragTarget(Ref<Node> from) {
    for (Ref<Node> current = std::move(from); current; current = current->parent()) {
        // Handlers are tested before the scroll view of the same node, and an inner handler node
        // is met before an outer scroll view; either way the view does not scroll.
        if (HasHandler<IBeginDragHandler>(*current) || HasHandler<IDragHandler>(*current) ||
            HasHandler<IEndDragHandler>(*current)) {
            return {current, {}};
        }
        if (const Ref<ScrollRect> view = current->GetComponent<ScrollRect>();
            view && view->isActiveAndEnabled()) {
            return {current, view};
        }
    }
    return {};
}

void EventSystem::Click(const Ref<Node>& target, PointerEventData& data) {
    if (HasHandler<IPointerClickHandler>(*target)) {
        Execute<IPointerClickHandler>(target,
                                      [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
        return;
    }
    // Refused by a control that does not accept input.
    if (const Ref<Button> button = target->GetComponent<Button>()) {
        static_cast<void>(button->Press());
    } else if (const Ref<Toggle> toggle = target->GetComponent<Toggle>()) {
        static_cast<void>(toggle->Press());
    }
}

void EventSystem::UpdateHover(const Ref<Node>& hit) {
    if (hit == data_.pointerEnter) {
        return;
    }
    const Ref<Node> previousExit = FindHandlerNode<IPointerExitHandler>(data_.pointerEnter);
    const Ref<Node> previousEnter = FindHandlerNode<IPointerEnterHandler>(data_.pointerEnter);
    const Ref<Node> nextExit = FindHandlerNode<IPointerExitHandler>(hit);
    const Ref<Node> nextEnter = FindHandlerNode<IPointerEnterHandler>(hit);
    data_.pointerEnter = hit;
    // Moving inside the subtree of the same handler neither leaves nor enters it.
    if (previousExit != nextExit) {
        Execute<IPointerExitHandler>(previousExit,
                                     [&](IPointerExitHandler& handler) { handler.OnPointerExit(data_); });
    }
    if (previousEnter != nextEnter) {
        Execute<IPointerEnterHandler>(nextEnter,
                                      [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data_); });
    }
}

void EventSystem::Press(const Ref<Node>& hit) {
    pressed_ = true;
    data_.pressPosition = data_.position;
    data_.delta = Vector2::zero();
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.pointerDrag = {};
    const Ref<Node> downNode = FindHandlerNode<IPointerDownHandler>(hit);
    clickTarget_ = FindClickTarget(hit);
    dragTarget_ = FindDragTarget(hit);
    // Without a down handler the click target stands in, so its up handlers, if it has them, still
    // hear the release.
    data_.pointerPress = downNode ? downNode : clickTarget_;
    Execute<IPointerDownHandler>(downNode,
                                 [&](IPointerDownHandler& handler) { handler.OnPointerDown(data_); });
}

void EventSystem::UpdateDrag() {
    // With nothing to drag, eligibleForClick stays set however far the pointer travels, so
    // releasing over the same target still clicks.
    if (!dragTarget_.node) {
        return;
    }
    if (!data_.dragging) {
        const Vector2 moved = data_.position - data_.pressPosition;
        // From (100, 100), a move to (105, 108) is about 9.4 pixels and waits; (106, 108) is
        // exactly 10 and begins the drag, with (6, 8) as the first step.
        if (std::hypot(moved.x, moved.y) < kDragThreshold) {
            return;
        }
        data_.dragging = true;
        data_.eligibleForClick = false;
        data_.pointerDrag = dragTarget_.node;
        Execute<IBeginDragHandler>(dragTarget_.node,
                                   [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data_); });
        // The movement up to the threshold counts as the first drag step.
        data_.delta = data_.position - data_.pressPosition;
    }
    if (data_.delta == Vector2::zero()) {
        return;
    }
    if (dragTarget_.view) {
        ScrollRectDrag::Drag(*dragTarget_.view, data_);
    } else {
        Execute<IDragHandler>(dragTarget_.node, [&](IDragHandler& handler) { handler.OnDrag(data_); });
    }
}

void EventSystem::Release(const Ref<Node>& hit) {
    Execute<IPointerUpHandler>(data_.pointerPress,
                               [&](IPointerUpHandler& handler) { handler.OnPointerUp(data_); });
    // Tested after the up handlers, which can clear eligibleForClick to refuse the click.
    if (data_.eligibleForClick && clickTarget_ && FindClickTarget(hit) == clickTarget_) {
        Click(clickTarget_, data_);
    }
    if (data_.dragging) {
        Execute<IDropHandler>(FindHandlerNode<IDropHandler>(hit),
                              [&](IDropHandler& handler) { handler.OnDrop(data_); });
        Execute<IEndDragHandler>(dragTarget_.node,
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(data_); });
    }
    // Cleared only after the drop and end drag calls, so those handlers can still read the dragged
    // node from pointerDrag.
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = {};
    data_.pointerDrag = {};
    clickTarget_ = {};
    dragTarget_ = {};
}

void EventSystem::Scroll(const Ref<Node>& hit) {
    data_.scrollDelta = Input::scrollDelta();
    if (data_.scrollDelta == Vector2::zero()) {
        return;
    }
    Execute<IScrollHandler>(FindHandlerNode<IScrollHandler>(hit),
                            [&](IScrollHandler& handler) { handler.OnScroll(data_); });
}

} // namespace plat::ui
