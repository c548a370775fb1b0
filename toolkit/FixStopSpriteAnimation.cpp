/*
 * Advances a frame index on a timer and ends on a requested frame. StartPlay resets the clocks,
 * Update adds the frame time and steps, and Finish hands control back through the callback. The
 * current index survives between spins, so a new one continues from the frame where the last one
 * ended.
 */
#include "toolkit/FixStopSpriteAnimation.h"

#include "framework/Util.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <string>
#include <utility>

namespace bingo {

void FixStopSpriteAnimation::Start() {
    image_ = node()->GetComponent<plat::ui::Image>();
}

void FixStopSpriteAnimation::StartPlay(int stopIndex, float useTime, Callback callback) {
    finishCallback_ = std::move(callback);
    stopIndex_ = stopIndex;
    // The callback may therefore run before StartPlay returns.
    if (EndIfStopFrameIsMissing()) {
        return;
    }
    // The frames may have been replaced by a shorter set since the last spin.
    nowIndex_ = std::clamp(nowIndex_, 0, frameCount() - 1);
    nowTimes_ = 0.0F;
    nowUseTime_ = 0.0F;
    // A time of 2 seconds gives 1.8 seconds of spinning before the stop frame is looked for.
    totalUseTime_ = kSpinTimeShare * useTime;
    isPlayIng_ = true;
}

void FixStopSpriteAnimation::Update() {
    if (!isPlayIng_ || EndIfStopFrameIsMissing()) {
        return;
    }
    const float frameTime = plat::Time::deltaTime();
    nowUseTime_ += frameTime;
    const bool spinIsOver = nowUseTime_ > totalUseTime_;
    if (spinIsOver && nowIndex_ == stopIndex_) {
        // StepFrame does not draw an index it has just wrapped. With 8 frames and stop frame 0,
        // stepping from 7 wraps to 0 undrawn, and this call shows it.
        ShowFrame(stopIndex_);
        Finish();
        return;
    }
    nowTimes_ += frameTime;
    if (nowTimes_ >= startSpeed) {
        nowTimes_ = 0.0F;
        StepFrame(spinIsOver ? (step < 0 ? -1 : 1) : step);
    }
}

bool FixStopSpriteAnimation::EndIfStopFrameIsMissing() {
    if (stopIndex_ >= 0 && stopIndex_ < frameCount()) {
        return false;
    }
    Util::LogWarning("FixStopSpriteAnimation: no frame " + std::to_string(stopIndex_) + " among " +
                     std::to_string(frameCount()) + "; the spin ends at once");
    Finish();
    return true;
}

void FixStopSpriteAnimation::StepFrame(int move) {
    nowIndex_ += move;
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
        // The callback is taken out of the field before it is called, so it can start a new spin
        // whose own callback is not lost.
        const Callback callback = std::exchange(finishCallback_, Callback{});
        callback();
    }
}

void FixStopSpriteAnimation::ShowFrame(int index) const {
    if (image_) {
        image_->SetSprite(sprites[static_cast<std::size_t>(index)]);
    }
}

} // namespace bingo
