/*
 * Plays a list of sprites on the node's image by moving nowIndex along by step. Play starts a run
 * at once or arms a delay that Update counts down; StartRun shows the first frame, and StepFrame
 * advances and lets playType choose between finishing, wrapping and turning round. Looping types
 * begin each pass through Play again, so the delay and the hiding apply to every pass. canPlay_
 * gates Update as a whole, while isPlayIng_ and isCheckDealy_ say whether frame time or delay is
 * being counted.
 */
#include "toolkit/SpriteAnimaiton.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <utility>

namespace bingo {

void SpriteAnimaiton::Awake() {
    image_ = node()->GetComponent<plat::ui::Image>();
}

void SpriteAnimaiton::Start() {
    if (isAtuoPlay) {
        Play(kKeepIndex);
    } else if (noPlayIsHidden) {
        SetImageVisible(false);
    }
}

void SpriteAnimaiton::Play(int index) {
    canPlay_ = true;
    if (index != kKeepIndex) {
        nowIndex = index;
    }
    // With no sprites the clamp below would get an upper bound of -1, under its lower bound of 0,
    // which std::clamp does not allow.
    if (sprites.empty()) {
        return;
    }
    // A finished one-shot leaves the index one past its end; the run resumes from the nearest frame.
    nowIndex = std::clamp(nowIndex, 0, frameCount() - 1);
    if (autoPalyDealy > 0.0F) {
        if (noPlayIsHidden) {
            SetImageVisible(false);
        }
        isCheckDealy_ = true;
        nowDealyTime_ = autoPalyDealy;
        startFrame_ = plat::Time::frameCount();
    } else {
        if (noPlayIsHidden) {
            SetImageVisible(true);
        }
        StartRun();
    }
}

void SpriteAnimaiton::Stop(bool isRest, int resetIndex) {
    // Only canPlay_ is cleared. The reset changes the picture but not nowIndex, so a later Play
    // with kKeepIndex goes on from the old position.
    canPlay_ = false;
    if (isRest && IsFrame(resetIndex)) {
        ShowFrame(resetIndex);
    }
}

void SpriteAnimaiton::OlderPlay() {
    OlderPlay(Callback{});
}

void SpriteAnimaiton::OlderPlay(Callback callback) {
    finishCallback = std::move(callback);
    // playType and step are overwritten for good: a later plain Play is also a forward one-shot
    // until they are set again.
    playType = PlayType::Onece;
    nowIndex = 0;
    step = 1;
    Play(kKeepIndex);
}

void SpriteAnimaiton::ReversePlay(Callback callback) {
    finishCallback = std::move(callback);
    step = -1;
    playType = PlayType::Onece;
    // Six frames start at 5 and finish when the index reaches -1. An empty list gives -1 here, and
    // Play returns before using it.
    nowIndex = frameCount() - 1;
    Play(kKeepIndex);
}

void SpriteAnimaiton::Update() {
    if (!canPlay_) {
        return;
    }
    // Time counts from the frame after a run or a wait began, so that the first frame of a run and every
    // wait last their full time even when they began earlier in this frame (a pass restarted by the step
    // below waits from the next frame).
    if (isPlayIng_ && CountsThisFrame()) {
        nowTimes_ += plat::Time::deltaTime();
        if (nowTimes_ >= speech) {
            // The surplus is dropped and an update takes at most one step: with speech 0.1, a
            // frame of 0.25 seconds advances one sprite, not two.
            nowTimes_ = 0.0F;
            StepFrame();
        }
    }
    if (isCheckDealy_ && CountsThisFrame()) {
        nowDealyTime_ -= plat::Time::deltaTime();
        if (nowDealyTime_ <= 0.0F) {
            isCheckDealy_ = false;
            if (noPlayIsHidden) {
                SetImageVisible(true);
            }
            StartRun();
        }
    }
}

bool SpriteAnimaiton::CountsThisFrame() const {
    return plat::Time::frameCount() > startFrame_;
}

void SpriteAnimaiton::StartRun() {
    if (sprites.empty()) {
        return;
    }
    nowTimes_ = 0.0F;
    startFrame_ = plat::Time::frameCount();
    ShowFrame(nowIndex);
    isPlayIng_ = true;
    // Fired last, when the run is fully set up, so a listener that calls Stop or Play acts on a
    // run already under way.
    FireFrameEvent(nowIndex);
}

void SpriteAnimaiton::StepFrame() {
    if (sprites.empty()) {
        isPlayIng_ = false;
        return;
    }
    nowIndex += step;
    if (IsFrame(nowIndex)) {
        ShowFrame(nowIndex);
        FireFrameEvent(nowIndex);
    }
    switch (playType) {
    case PlayType::Onece:
        // The run ends on the step past the last frame, so that frame also gets its full time:
        // three frames at speech 0.1 finish after about 0.3 seconds.
        if (!IsFrame(nowIndex)) {
            FinishOnce();
        }
        break;
    case PlayType::Loop:
        if (WrapIndex()) {
            Restart();
        }
        break;
    case PlayType::LoopPingPong:
        if (TurnIndex()) {
            step = -step;
            Restart();
        }
        break;
    }
}

bool SpriteAnimaiton::WrapIndex() {
    // Covers both directions, since step may be negative: with four frames, -1 becomes 3 and 4
    // becomes 0. True tells StepFrame that a pass has ended.
    if (nowIndex < 0) {
        nowIndex = frameCount() - 1;
        return true;
    }
    if (nowIndex >= frameCount()) {
        nowIndex = 0;
        return true;
    }
    return false;
}

bool SpriteAnimaiton::TurnIndex() {
    // Returns to the end just passed, so the end frames show twice in a row: three frames run 0,
    // 1, 2, 2, 1, 0, 0, 1.
    if (nowIndex >= frameCount()) {
        nowIndex = frameCount() - 1;
        return true;
    }
    if (nowIndex < 0) {
        nowIndex = 0;
        return true;
    }
    return false;
}

void SpriteAnimaiton::Restart() {
    if (autoPalyDealy > 0.0F && noPlayIsHidden) {
        SetImageVisible(false);
    }
    // Cleared so that Update counts no frame time during a delay; StartRun sets it again.
    isPlayIng_ = false;
    Play(kKeepIndex);
}

void SpriteAnimaiton::FinishOnce() {
    // Cleared before the callback, so that a run started there is not switched off on return.
    isPlayIng_ = false;
    if (noPlayIsHidden) {
        SetImageVisible(false);
    }
    if (finishCallback) {
        // A copy: the callback may start another run with a callback of its own.
        const Callback callback = finishCallback;
        callback();
    }
}

void SpriteAnimaiton::ShowFrame(int index) {
    if (!image_) {
        return;
    }
    // The index must be in range: Stop and StepFrame test it with IsFrame, and Play clamps
    // nowIndex.
    image_->SetSprite(sprites[static_cast<std::size_t>(index)]);
    if (isNeedSetNativeSize) {
        image_->SetNativeSize();
    }
}

void SpriteAnimaiton::FireFrameEvent(int index) const {
    // Event keys count from 1, so the first sprite, index 0, fires key 1; a frame without an entry
    // fires nothing.
    const auto found = frameEvents.find(index + 1);
    if (found != frameEvents.end()) {
        found->second.Invoke();
    }
}

void SpriteAnimaiton::SetImageVisible(bool visible) const {
    if (image_) {
        image_->SetEnabled(visible);
    }
}

} // namespace bingo
