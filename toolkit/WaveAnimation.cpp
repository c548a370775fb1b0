#include "toolkit/WaveAnimation.h"

#include "platform/anim/Tweens.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

namespace bingo {

void WaveAnimation::Awake() {
    ListChildren();
}

void WaveAnimation::Start() {
    if (isAutoPlay) {
        ScheduleWave();
    } else {
        SetPlaying(false);
    }
}

plat::anim::TweenPtr WaveAnimation::MakeChildMove(const plat::Ref<plat::Node>& child) const {
    using plat::anim::Tweens;
    const auto jump = Tweens::CreateSequence();
    jump->Append(Tweens::LocalMoveY(child, height, moveUseTime))
        .Append(Tweens::LocalMoveY(child, 0.0F, moveUseTime));
    return jump;
}

void WaveAnimation::ReadProperties(const plat::ui::TemplateProperties& properties) {
    ChildWaveAnimation::ReadProperties(properties);
    height = properties.Float("height", height);
}

void WaveAnimation::CopyProperties(const WaveAnimation& source, const plat::ui::CopyContext& context) {
    ChildWaveAnimation::CopyProperties(source, context);
    height = source.height;
}

} // namespace bingo
