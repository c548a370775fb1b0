/*
 * Runs a timed value from start to end and tracks whether it is active, completed or killed.
 * AdvanceTo drives a top-level tween and calls Goto at each event time passed; a nested tween gets
 * Goto from its sequence. Goto captures once, applies the value and finishes at the end. A tween
 * that has left the active state never returns to it.
 */
#include "platform/anim/Tween.h"

#include "platform/core/Guard.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace plat::anim {

Tween::Tween(float duration) : duration_(std::max(0.0F, duration)) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0F, seconds);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    target_ = std::move(target);
    return *this;
}

Tween& Tween::SetLink(Ref<Object> owner) {
    owner_ = std::move(owner);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        if (IsNested()) {
            Goto(duration_);
        } else {
            AdvanceTo(duration_);
        }
    }
    // Playing to the end normally leaves the tween completed, and that state must not be
    // overwritten.
    if (IsActive()) {
        state_ = State::Killed;
    }
}

bool Tween::CheckLinks() {
    const bool alive = (target_.empty() || target_) && (owner_.empty() || owner_);
    if (!alive && IsActive()) {
        state_ = State::Killed;
    }
    return alive;
}

void Tween::Goto(double localTime) {
    if (!IsActive() || !CheckLinks()) {
        return;
    }
    if (!started_) {
        started_ = true;
        Capture();
    }
    // Testing the end first also keeps a zero duration out of the division below.
    const bool ended = localTime >= duration_;
    Apply(ended ? 1.0F : Easing::Evaluate(ease_, static_cast<float>(localTime / duration_)));
    if (ended) {
        Finish();
    }
}

void Tween::Finish() {
    if (!IsActive()) {
        return;
    }
    // Changed before the callback runs, so a Kill or Complete made inside it does nothing.
    state_ = State::Completed;
    if (onComplete_) {
        // The copy keeps the function alive if it replaces onComplete_ while running.
        const Callback callback = onComplete_;
        Guard::Run(callback, "tween completion");
    }
}

void Tween::CollectEventTimes(double offset, std::vector<double>& times) const {
    times.push_back(offset);
    times.push_back(offset + duration_);
}

int Tween::KillWithTarget(const Object* target, bool complete) {
    if (!IsActive() || target_.identity() != target) {
        return 0;
    }
    Kill(complete);
    return 1;
}

const std::vector<double>& Tween::EventTimes() {
    // Built once and kept, which relies on durations staying fixed once play begins.
    if (!eventTimes_) {
        std::vector<double> times;
        CollectEventTimes(0.0, times);
        std::ranges::sort(times);
        times.erase(std::unique(times.begin(), times.end()), times.end());
        eventTimes_ = std::move(times);
    }
    return *eventTimes_;
}

void Tween::AdvanceTo(double localTime) {
    // Minus infinity on the first call makes the event at time 0 count as not yet visited.
    const double from = playhead_.value_or(-std::numeric_limits<double>::infinity());
    for (const double eventTime : EventTimes()) {
        if (eventTime <= from) {
            continue;
        }
        // With events at 0, 1 and 2, a step from 0.5 to 1.5 calls Goto(1), then Goto(1.5) after
        // the loop.
        if (eventTime >= localTime) {
            break;
        }
        Goto(eventTime);
        if (!IsActive()) {
            return;
        }
    }
    playhead_ = localTime;
    Goto(localTime);
}

} // namespace plat::anim
