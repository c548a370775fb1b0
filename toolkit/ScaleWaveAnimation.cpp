#include "toolkit/ScaleWaveAnimation.h"

#include "platform/anim/Tweens.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

namespace bingo {

void ScaleWaveAnimation::Awake() {
    ListChildren();
    if (isAutoPlay) {
        StartWave();
    } else {
        SetPlaying(false);
    }
}

plat::anim::TweenPtr ScaleWaveAnimation::MakeChildMove(const plat::Ref<plat::Node>& child) const {
    using plat::anim::Tweens;
    const plat::Vector3 restScale = child->localScale();
    const auto pulse = Tweens::CreateSequence();
    pulse->Append(Tweens::Scale(child, scale, moveUseTime))
        .Append(Tweens::Scale(child, restScale, moveUseTime));
    return pulse;
}

void ScaleWaveAnimation::ReadProperties(const plat::ui::TemplateProperties& properties) {
    ChildWaveAnimation::ReadProperties(properties);
    scale = properties.Vec3("scale", scale);
}

void ScaleWaveAnimation::CopyProperties(const ScaleWaveAnimation& source,
                                        const plat::ui::CopyContext& context) {
    ChildWaveAnimation::CopyProperties(source, context);
    scale = source.scale;
}

} // namespace bingo
