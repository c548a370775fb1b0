/*
 * Two flags drive the waves: _isPlaying says that waves are wanted, _isPlayFisish that none is
 * running or waiting. When both are set, Update schedules a wave, StartWave builds it as one
 * sequence, and the callback at its end runs FinishWave, which raises _isPlayFisish again. The
 * children come from ListChildren, a snapshot that must be taken before a wave for anything to
 * move.
 */
#include "toolkit/ChildWaveAnimation.h"

#include "framework/SchudleManger.h"
#include "platform/anim/Tweens.h"

namespace bingo {

void ChildWaveAnimation::ListChildren() {
    const auto owner = node();
    _childs.clear();
    for (int index = 0; index < owner->childCount(); ++index) {
        _childs.push_back(owner->GetChild(index));
    }
}

void ChildWaveAnimation::Play() {
    _isPlaying = true;
    // While a wave runs or waits, only the flag changes and Update carries on later. Otherwise the
    // wave starts here without playDelay.
    if (_isPlayFisish) {
        StartWave();
    }
}

void ChildWaveAnimation::Stop() {
    _isPlaying = false;
}

void ChildWaveAnimation::Update() {
    if (_isPlaying && _isPlayFisish) {
        ScheduleWave();
    }
}

void ChildWaveAnimation::ScheduleWave() {
    // Cleared now, so that no second wave is scheduled while this one waits.
    _isPlayFisish = false;
    if (playDelay <= 0.0F) {
        StartWave();
        return;
    }
    const plat::Ref<ChildWaveAnimation> self = plat::RefOf(*this);
    SchudleManger::instance().Schudle(SchudleManger::Action::Bind<&ChildWaveAnimation::StartWave>(self),
                                      playDelay, plat::Ref<plat::Object>(self));
}

void ChildWaveAnimation::StartWave() {
    if (_isAbort) {
        return;
    }
    // Needed for the direct call from Play, which has not cleared the flag as ScheduleWave does.
    _isPlayFisish = false;
    const plat::Ref<ChildWaveAnimation> self = plat::RefOf(*this);
    const auto wave = plat::anim::Tweens::CreateSequence();
    float startAt = 0.0F;
    for (const auto& child : _childs) {
        // Advances for a destroyed child too, so the remaining children keep their places in the
        // wave.
        startAt += waveSpeed;
        if (child) {
            wave->Insert(startAt, MakeChildMove(child));
        }
    }
    const float childCount = static_cast<float>(_childs.size());
    // With the defaults and 3 children, the last start is at 0.45 s and the wave ends at 0.45 +
    // 0.6 + 0.45 + 1 = 2.5 s.
    const float waveEnd = startAt + 2.0F * moveUseTime + waveSpeed * childCount + kWaveRestSeconds;
    wave->InsertCallback(waveEnd, [self] {
        if (self) {
            self->FinishWave();
        }
    });
    // Linked: once the component is gone, neither the wave nor a child's move goes on.
    wave->SetLink(plat::Ref<plat::Object>(self));
}

void ChildWaveAnimation::FinishWave() {
    _isPlayFisish = true;
    if (!isLoop) {
        _isPlaying = false;
    }
}

} // namespace bingo
