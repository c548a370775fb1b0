#include "toolkit/ChildWaveAnimation.h"

#include "framework/SchudleManger.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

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
    _isPlayFisish = false;
    const plat::Ref<ChildWaveAnimation> self = plat::RefOf(*this);
    const auto wave = plat::anim::Tweens::CreateSequence();
    float startAt = 0.0F;
    for (const auto& child : _childs) {
        startAt += waveSpeed;
        if (child) {
            wave->Insert(startAt, MakeChildMove(child));
        }
    }
    const float childCount = static_cast<float>(_childs.size());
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

void ChildWaveAnimation::ReadProperties(const plat::ui::TemplateProperties& properties) {
    moveUseTime = properties.Float("moveUseTime", moveUseTime);
    waveSpeed = properties.Float("waveSpeed", waveSpeed);
    interval = properties.Float("interval", interval);
    isAutoPlay = properties.Bool("isAutoPlay", isAutoPlay);
    playDelay = properties.Float("playDelay", playDelay);
    isLoop = properties.Bool("isLoop", isLoop);
}

void ChildWaveAnimation::CopyProperties(const ChildWaveAnimation& source,
                                        const plat::ui::CopyContext& /*context*/) {
    moveUseTime = source.moveUseTime;
    waveSpeed = source.waveSpeed;
    interval = source.interval;
    isAutoPlay = source.isAutoPlay;
    playDelay = source.playDelay;
    isLoop = source.isLoop;
}

} // namespace bingo
