/*
 * Builds each child's jump as two tweens in sequence, up to height and back to 0, lasting 2 *
 * moveUseTime together; Awake lists the children before Start schedules the wave.
 */
#include "toolkit/WaveAnimation.h"

#include "platform/anim/Tweens.h"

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

} // namespace bingo
