#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Property.h"

#include <tuple>

namespace plat::ui {

// Base of the widgets a player operates. Property: "interactable" (true).
class Selectable : public Component {
public:
    [[nodiscard]] bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable) noexcept { interactable_ = interactable; }

    // Interactable, and no canvas group above it (up to one that ignores its parents) says otherwise.
    [[nodiscard]] bool IsInteractable() const;
    // What input from the player requires: enabled on an active node, and interactable.
    [[nodiscard]] bool AcceptsPlayerInput() const;

    static constexpr auto Properties() {
        return std::tuple{Property("interactable", &Selectable::interactable_)};
    }

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
};

} // namespace plat::ui
