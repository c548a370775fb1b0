#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIEvent.h"

#include <tuple>

namespace plat::ui {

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

    // A tap by the player: switches the state when the toggle accepts input. True when it did.
    bool Press();

    // isOn comes before the group, which then turns its other toggles off.
    static constexpr auto Properties() {
        return std::tuple_cat(Selectable::Properties(),
                              std::tuple{Property("isOn", &Toggle::isOn_),
                                         Property("group", &Toggle::group_, &Toggle::SetGroup)});
    }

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
