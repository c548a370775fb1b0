#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Property.h"

#include <tuple>

namespace plat::ui {

// Fades and gates a whole subtree: its alpha multiplies the drawing of everything below, and a group
// that is not interactable makes the selectable widgets below it refuse input (up to a group that
// ignores its parent groups). Properties: "alpha" (1), "interactable" (true), "blocksRaycasts" (true),
// "ignoreParentGroups" (false).
class CanvasGroup final : public Component {
public:
    [[nodiscard]] float alpha() const noexcept { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    [[nodiscard]] bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable) noexcept { interactable_ = interactable; }
    [[nodiscard]] bool blocksRaycasts() const noexcept { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) noexcept { blocksRaycasts_ = blocks; }
    [[nodiscard]] bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) noexcept { ignoreParentGroups_ = ignore; }

    static constexpr auto Properties() {
        return std::tuple{Property("alpha", &CanvasGroup::alpha_).Clamped(0.0F, 1.0F),
                          Property("interactable", &CanvasGroup::interactable_),
                          Property("blocksRaycasts", &CanvasGroup::blocksRaycasts_),
                          Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)};
    }

private:
    float alpha_ = 1.0F;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace plat::ui
