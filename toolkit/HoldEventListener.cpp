#include "toolkit/HoldEventListener.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"

namespace bingo {

bool HoldEventListener::ControlAllowsInput() const {
    const auto control = node()->GetComponent<plat::ui::Selectable>();
    return !control || control->IsInteractable();
}

void HoldEventListener::OnPointerDown(plat::ui::PointerEventData& /*eventData*/) {
    if (!ControlAllowsInput()) {
        return;
    }
    _isHanding = true;
    _isHandEvent = false;
    _nowHoldTime = 0.0F;
}

void HoldEventListener::Update() {
    if (!_isHanding) {
        return;
    }
    _nowHoldTime += plat::Time::deltaTime();
    if (_nowHoldTime > holdTimes) {
        _isHanding = false;
        _isHandEvent = true;
        onHoldTimeEnough.Invoke();
    }
}

void HoldEventListener::OnPointerUp(plat::ui::PointerEventData& /*eventData*/) {
    // A finger that is up holds nothing, whatever the control's state.
    _isHanding = false;
    if (!ControlAllowsInput()) {
        return;
    }
    if (_isHandEvent) {
        // Once per press: a later release without a timed press must not repeat it.
        _isHandEvent = false;
        onHoldEvent.Invoke();
        return;
    }
    if (const auto button = node()->GetComponent<plat::ui::Button>()) {
        static_cast<void>(button->Press());
    }
}

void HoldEventListener::OnPointerClick(plat::ui::PointerEventData& /*eventData*/) {}

} // namespace bingo
