#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace plat::ui {

class ToggleGroup;

// An on/off switch, optionally one of a group in which at most one is on. Turning a grouped toggle on
// turns the others off; turning off the last one that is on is refused unless the group allows it.
// Properties: those of Selectable, "isOn" (true), "group" (the path of the node with the ToggleGroup).
class Toggle final : public Selectable {
public:
    [[nodiscard]] bool isOn() const noexcept { return isOn_; }
    // Changes the state and calls the value-changed listeners with the new state when it changed.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    [[nodiscard]] UIEvent<bool>& onValueChanged() noexcept { return onValueChanged_; }

    [[nodiscard]] const Ref<ToggleGroup>& group() const noexcept { return group_; }
    // Leaves the former group and joins this one (none for no group).
    void SetGroup(const Ref<ToggleGroup>& group);

    void ReadProperties(const TemplateProperties& properties);
    void CopyProperties(const Toggle& source, const CopyContext& context);

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;

    void Set(bool isOn, bool notify);
    // Turned off because another member of the group was turned on, or the group turns all off.
    void SwitchOffForGroup();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    UIEvent<bool> onValueChanged_;
};

} // namespace plat::ui
