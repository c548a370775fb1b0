#include "platform/ui/Selectable.h"

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TemplateProperties.h"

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

void Selectable::ReadProperties(const TemplateProperties& properties) {
    interactable_ = properties.Bool("interactable", interactable_);
}

void Selectable::CopyProperties(const Selectable& source, const CopyContext& /*context*/) {
    interactable_ = source.interactable_;
}

} // namespace plat::ui
