/*
 * Hands the fields to the material once, at start, so a later change to speed or the counts does
 * not reach it; without an image or a material nothing is set.
 */
#include "toolkit/SpriteAnimatonCtrl.h"

#include "platform/core/Node.h"

namespace bingo {

void SpriteAnimatonCtrl::Start() {
    image_ = node()->GetComponent<plat::ui::Image>();
    if (!image_ || !animationMaterial) {
        return;
    }
    image_->SetMaterial(animationMaterial);
    animationMaterial->SetFloat(kSpeedProperty, speed);
    animationMaterial->SetFloat(kHorizontalCountProperty, static_cast<float>(widthCount));
    animationMaterial->SetFloat(kVerticalCountProperty, static_cast<float>(heightCount));
    animationMaterial->SetFloat(kAllCountProperty, static_cast<float>(allCount));
}

} // namespace bingo
