/*
 * Keeps an alpha set from code within 0 to 1.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace plat::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0F, 1.0F);
}

} // namespace plat::ui
