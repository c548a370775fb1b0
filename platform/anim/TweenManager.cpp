/*
 * Keeps the list of tweens and advances the top-level ones in the tweens phase of the frame.
 * Update and Kill walk a copy of the list, because callbacks may add tweens meanwhile; the copy
 * also keeps each tween alive. Update ends by pruning ended and nested tweens.
 */
#include "platform/anim/TweenManager.h"

#include "platform/core/Guard.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <utility>

namespace plat::anim {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() : hook_(FramePhase::Tweens, [this] { Update(); }) {}

void TweenManager::Add(TweenPtr tween) {
    if (hook_.Ensure()) {
        tweens_.clear();
    }
    tweens_.push_back(std::move(tween));
}

int TweenManager::Kill(const Ref<Object>& target, bool complete) {
    if (target.empty()) {
        return 0;
    }
    int killed = 0;
    const std::vector<TweenPtr> snapshot = tweens_;
    for (const TweenPtr& tween : snapshot) {
        if (!tween->IsNested()) {
            killed += tween->KillWithTarget(target.identity(), complete);
        }
    }
    return killed;
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        tweens_, [](const TweenPtr& tween) { return tween->IsActive() && !tween->IsNested(); }));
}

void TweenManager::Update() {
    const double now = Time::time();
    const std::vector<TweenPtr> snapshot = tweens_;
    for (const TweenPtr& tween : snapshot) {
        if (!tween->IsActive() || tween->IsNested()) {
            continue;
        }
        // The delay counts from the first update that sees the tween, not from Add. With origin 10
        // and delay 0.5, time 10.2 gives -0.3 and the tween waits.
        if (!tween->origin_) {
            tween->origin_ = now;
        }
        if (!tween->CheckLinks()) {
            continue;
        }
        const double localTime = now - *tween->origin_ - tween->delay();
        if (localTime < 0.0) {
            continue;
        }
        // A tween whose step fails is killed, so it does not fail again every frame.
        if (!Guard::Run([&] { tween->AdvanceTo(localTime); }, "tween")) {
            tween->state_ = Tween::State::Killed;
        }
    }
    Prune();
}

void TweenManager::Prune() {
    // Nested tweens can go because their sequence's steps own them.
    std::erase_if(tweens_, [](const TweenPtr& tween) { return !tween->IsActive() || tween->IsNested(); });
}

} // namespace plat::anim
