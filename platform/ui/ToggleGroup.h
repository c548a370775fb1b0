#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Property.h"

#include <memory>
#include <tuple>
#include <vector>

namespace plat::ui {

class Toggle;

// The toggles of which at most one is on. Property: "allowSwitchOff" (false).
class ToggleGroup final : public Component {
public:
    [[nodiscard]] bool allowSwitchOff() const noexcept { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) noexcept { allowSwitchOff_ = allow; }

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Ref<Toggle>> ActiveToggles() const;
    // Turns every member off, notifying those that change.
    void SetAllTogglesOff();

    static constexpr auto Properties() {
        return std::tuple{Property("allowSwitchOff", &ToggleGroup::allowSwitchOff_)};
    }

private:
    friend class Toggle;

    void Register(const Ref<Toggle>& toggle);
    void Unregister(const Ref<Toggle>& toggle);
    // Turns every member but this one off.
    void NotifyToggleOn(const Ref<Toggle>& toggle);
    // The live members.
    [[nodiscard]] std::vector<Ref<Toggle>> Members() const;

    bool allowSwitchOff_ = false;
    // Weak: the toggles hold the group.
    std::vector<std::weak_ptr<Toggle>> toggles_;
};

} // namespace plat::ui
