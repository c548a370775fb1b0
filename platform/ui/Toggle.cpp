/*
 * Changes a toggle's state and tells its listeners. The public setters and Press go through Set,
 * which also applies the group's rules. The group switches members off through SwitchOffForGroup,
 * while SetGroup and OnDestroy keep its member list in step.
 */
#include "platform/ui/Toggle.h"

namespace plat::ui {

void Toggle::SetIsOn(bool isOn) {
    Set(isOn, true);
}

// Silent for this toggle only: group members it turns off still call their listeners.
void Toggle::SetIsOnWithoutNotify(bool isOn) {
    Set(isOn, false);
}

bool Toggle::Press() {
    if (!AcceptsPlayerInput()) {
        return false;
    }
    SetIsOn(!isOn_);
    return true;
}

void Toggle::Set(bool isOn, bool notify) {
    if (isOn_ == isOn) {
        return;
    }
    const bool grouped = group_ && group_->isActiveAndEnabled();
    // Written before AnyTogglesOn, which reads this toggle too; with the old value it would still
    // count as on and the refusal below would never happen.
    isOn_ = isOn;
    if (grouped && !isOn && !group_->allowSwitchOff() && !group_->AnyTogglesOn()) {
        isOn_ = true; // the group keeps one toggle on
        return;
    }
    if (grouped && isOn) {
        group_->NotifyToggleOn(RefOf(*this));
    }
    if (notify) {
        onValueChanged_.Invoke(isOn_);
    }
}

// Bypasses Set, so the group's rule of keeping one on cannot refuse it.
void Toggle::SwitchOffForGroup() {
    if (isOn_) {
        isOn_ = false;
        onValueChanged_.Invoke(false);
    }
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (group_ == group) {
        return;
    }
    if (group_) {
        group_->Unregister(RefOf(*this));
    }
    group_ = group;
    if (group_) {
        group_->Register(RefOf(*this));
        if (isOn_) {
            group_->NotifyToggleOn(RefOf(*this));
        }
    }
}

void Toggle::OnDestroy() {
    if (!group_.empty()) {
        group_.shared()->Unregister(RefOf(*this));
    }
    // Listeners often hold the screen that holds this toggle.
    onValueChanged_.RemoveAllListeners();
}

} // namespace plat::ui
