#pragma once

#include "platform/core/Component.h"

namespace plat::ui {

class CopyContext;
class TemplateProperties;

// Base of the widgets a player operates. Property: "interactable" (true).
class Selectable : public Component {
public:
    [[nodiscard]] bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable) noexcept { interactable_ = interactable; }

    // Interactable, and no canvas group above it (up to one that ignores its parents) says otherwise.
    [[nodiscard]] bool IsInteractable() const;
    // What input from the player requires: enabled on an active node, and interactable.
    [[nodiscard]] bool AcceptsPlayerInput() const;

    void ReadProperties(const TemplateProperties& properties);
    void CopyProperties(const Selectable& source, const CopyContext& context);

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
};

} // namespace plat::ui
