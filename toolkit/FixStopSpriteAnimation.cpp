#include "toolkit/FixStopSpriteAnimation.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

#include <algorithm>
#include <utility>

namespace bingo {

void FixStopSpriteAnimation::Start() {
    image_ = node()->GetComponent<plat::ui::Image>();
}

void FixStopSpriteAnimation::StartPlay(int stopIndex, float useTime, Callback callback) {
    finishCallback_ = std::move(callback);
    if (sprites.empty()) {
        Finish();
        return;
    }
    const int lastFrame = frameCount() - 1;
    stopIndex_ = std::clamp(stopIndex, 0, lastFrame);
    nowIndex_ = std::clamp(nowIndex_, 0, lastFrame);
    nowTimes_ = 0.0F;
    nowUseTime_ = 0.0F;
    totalUseTime_ = kSpinTimeShare * useTime;
    isPlayIng_ = true;
}

void FixStopSpriteAnimation::Update() {
    if (!isPlayIng_) {
        return;
    }
    const float frameTime = plat::Time::deltaTime();
    nowUseTime_ += frameTime;
    if (nowUseTime_ > totalUseTime_ && nowIndex_ == stopIndex_) {
        ShowFrame(stopIndex_);
        Finish();
        return;
    }
    nowTimes_ += frameTime;
    if (nowTimes_ >= startSpeed) {
        nowTimes_ = 0.0F;
        StepFrame();
    }
}

void FixStopSpriteAnimation::StepFrame() {
    if (sprites.empty()) {
        // The frames were taken away during the spin: end it, still calling back.
        Finish();
        return;
    }
    nowIndex_ += step;
    if (nowIndex_ >= 0 && nowIndex_ < frameCount()) {
        ShowFrame(nowIndex_);
    }
    if (nowIndex_ < 0) {
        nowIndex_ = frameCount() - 1;
    } else if (nowIndex_ >= frameCount()) {
        nowIndex_ = 0;
    }
}

void FixStopSpriteAnimation::Finish() {
    isPlayIng_ = false;
    if (finishCallback_) {
        const Callback callback = std::exchange(finishCallback_, Callback{});
        callback();
    }
}

void FixStopSpriteAnimation::ShowFrame(int index) const {
    if (image_) {
        image_->SetSprite(sprites[static_cast<std::size_t>(index)]);
    }
}

void FixStopSpriteAnimation::ReadProperties(const plat::ui::TemplateProperties& properties) {
    sprites = properties.SpritesAt("sprites");
    startSpeed = properties.Float("startSpeed", startSpeed);
    step = properties.Int("step", step);
}

void FixStopSpriteAnimation::CopyProperties(const FixStopSpriteAnimation& source,
                                            const plat::ui::CopyContext& /*context*/) {
    sprites = source.sprites;
    startSpeed = source.startSpeed;
    step = source.step;
}

} // namespace bingo
