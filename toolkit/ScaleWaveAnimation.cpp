/*
 * Supplies the tween of one child for the wave that ChildWaveAnimation handles. Awake lists the
 * children first, then either starts the wave or switches playing off.
 */
#include "toolkit/ScaleWaveAnimation.h"

#include "platform/anim/Tweens.h"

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
    // Read when the tween is built, before the first half changes it. With moveUseTime 0.5 the two
    // appended halves last 1 second together.
    const plat::Vector3 restScale = child->localScale();
    const auto pulse = Tweens::CreateSequence();
    pulse->Append(Tweens::Scale(child, scale, moveUseTime))
        .Append(Tweens::Scale(child, restScale, moveUseTime));
    return pulse;
}

} // namespace bingo
