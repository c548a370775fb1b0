#include "platform/ui/CanvasGroup.h"

#include "platform/ui/TemplateProperties.h"

#include <algorithm>

namespace plat::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0F, 1.0F);
}

void CanvasGroup::ReadProperties(const TemplateProperties& properties) {
    SetAlpha(properties.Float("alpha", alpha_));
    interactable_ = properties.Bool("interactable", interactable_);
    blocksRaycasts_ = properties.Bool("blocksRaycasts", blocksRaycasts_);
    ignoreParentGroups_ = properties.Bool("ignoreParentGroups", ignoreParentGroups_);
}

void CanvasGroup::CopyProperties(const CanvasGroup& source, const CopyContext& /*context*/) {
    alpha_ = source.alpha_;
    interactable_ = source.interactable_;
    blocksRaycasts_ = source.blocksRaycasts_;
    ignoreParentGroups_ = source.ignoreParentGroups_;
}

} // namespace plat::ui
