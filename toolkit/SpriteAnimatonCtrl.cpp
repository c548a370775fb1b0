#include "toolkit/SpriteAnimatonCtrl.h"

#include "platform/core/Node.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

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

void SpriteAnimatonCtrl::ReadProperties(const plat::ui::TemplateProperties& properties) {
    widthCount = properties.Int("widthCount", widthCount);
    heightCount = properties.Int("heightCount", heightCount);
    allCount = properties.Int("allCount", allCount);
    speed = properties.Float("speed", speed);
    animationMaterial = properties.MaterialAt("animationMaterial");
}

void SpriteAnimatonCtrl::CopyProperties(const SpriteAnimatonCtrl& source,
                                        const plat::ui::CopyContext& /*context*/) {
    widthCount = source.widthCount;
    heightCount = source.heightCount;
    allCount = source.allCount;
    speed = source.speed;
    animationMaterial = source.animationMaterial;
}

} // namespace bingo
