/*
 * Decides whether a widget may be operated, from its own flag and the canvas groups found from its
 * node upwards.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"

namespace plat::ui {

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    for (Ref<Node> current = node(); current; current = current->parent()) {
        for (const auto& group : current->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            if (!group->interactable()) {
                return false;
            }
            // Tested after the group's own flag, so a group that ignores its parents can still
            // block the widget itself.
            if (group->ignoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}

bool Selectable::AcceptsPlayerInput() const {
    return isActiveAndEnabled() && IsInteractable();
}

} // namespace plat::ui
