/*
 * Keeps the list of toggles in a group and switches them off, all together or around the one just
 * turned on. Reading and switching go through Members, which first locks the weak entries into a
 * separate list of strong references, so a listener that registers or unregisters a toggle does
 * not disturb the running loop.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>
#include <utility>

namespace plat::ui {

bool ToggleGroup::AnyTogglesOn() const {
    const auto members = Members();
    return std::any_of(members.begin(), members.end(),
                       [](const Ref<Toggle>& toggle) { return toggle->isOn(); });
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> on;
    for (const auto& toggle : Members()) {
        if (toggle->isOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    for (const auto& toggle : Members()) {
        toggle->SwitchOffForGroup();
    }
}

// A toggle already listed is not added again.
void ToggleGroup::Register(const Ref<Toggle>& toggle) {
    const auto member =
        std::find_if(toggles_.begin(), toggles_.end(),
                     [&](const std::weak_ptr<Toggle>& weak) { return weak.lock() == toggle.shared(); });
    if (member == toggles_.end()) {
        toggles_.push_back(toggle.shared());
    }
}

void ToggleGroup::Unregister(const Ref<Toggle>& toggle) {
    // Expired entries are dropped in the same pass, so each departure also sweeps the list.
    std::erase_if(toggles_, [&](const std::weak_ptr<Toggle>& weak) {
        const auto member = weak.lock();
        return !member || member == toggle.shared();
    });
}

// SwitchOffForGroup does not itself call the group again, so switching the others off starts no
// further round.
void ToggleGroup::NotifyToggleOn(const Ref<Toggle>& toggle) {
    for (const auto& other : Members()) {
        if (other != toggle) {
            other->SwitchOffForGroup();
        }
    }
}

std::vector<Ref<Toggle>> ToggleGroup::Members() const {
    std::vector<Ref<Toggle>> live;
    for (const auto& weak : toggles_) {
        if (Ref<Toggle> toggle(weak.lock()); toggle) {
            live.push_back(std::move(toggle));
        }
    }
    return live;
}

} // namespace plat::ui
