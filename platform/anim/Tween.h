#pragma once

#include "platform/anim/Easing.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat::anim {

class Sequence;

// A tween: something that plays over a time on the game clock, either on its own (top level) or placed
// in a sequence. Made by the factories of Tweens, which hand it to the tween manager: a new tween plays
// from the next update of the manager (the tweens phase of the frame), unless it was put into a sequence
// before. Settings apply until it starts playing; a nested tween's delay moves its place in the sequence.
//
// Playing: nothing happens during the delay; when the playhead first reaches the tween it captures its
// start values, then it applies its value at every update, and when it reaches its end it applies exactly
// the end value and completes (the completion callback runs, guarded). A large step still visits every
// start and end it passes, in time order, so callbacks run in their order and chained tweens start from
// where the earlier ones ended.
//
// Links: the target (the object the tween changes, set by the factories) and an optional owner. Once
// either is destroyed the tween stops silently: it does not touch the target again and does not complete.
// Main thread only.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // The end value is an offset from the start value captured when the tween starts.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(Callback callback);
    Tween& SetTarget(Ref<Object> target);
    // The tween stops silently once owner is destroyed.
    Tween& SetLink(Ref<Object> owner);

    // Stops the tween; with complete, it first plays to its end at once (every callback it had still to
    // pass runs, then the completion). Nothing for a tween that already ended.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Neither completed nor killed.
    [[nodiscard]] bool IsActive() const noexcept { return state_ == State::Active; }
    [[nodiscard]] bool IsComplete() const noexcept { return state_ == State::Completed; }
    // The playhead reached it at least once.
    [[nodiscard]] bool IsStarted() const noexcept { return started_; }
    [[nodiscard]] bool IsNested() const noexcept { return !parent_.expired(); }

    [[nodiscard]] float duration() const noexcept { return duration_; }
    [[nodiscard]] float delay() const noexcept { return delay_; }
    [[nodiscard]] Ease ease() const noexcept { return ease_; }
    [[nodiscard]] bool isRelative() const noexcept { return relative_; }
    [[nodiscard]] const Ref<Object>& target() const noexcept { return target_; }

protected:
    explicit Tween(float duration);

    // The first time the playhead reaches the tween (start values).
    virtual void Capture() {}
    // Applies the value at an eased fraction (exactly 1 at the end).
    virtual void Apply(float /*easedFraction*/) {}
    // Moves the playhead to localTime (seconds since the tween's start, after its delay); times only grow.
    // The standard form captures, applies and completes; sequences play their steps.
    virtual void Goto(double localTime);
    // The times, from the tween's start, at which something begins or ends (for the sub-steps of large
    // steps), ascending; its end included.
    virtual void CollectEventTimes(double offset, std::vector<double>& times) const;
    // Kills this tween when its target is the object; sequences look into their steps too.
    virtual int KillWithTarget(const Object* target, bool complete);

    void SetDuration(float duration) noexcept { duration_ = duration; }
    // Whether the target and the owner (when set) still live; stops the tween silently when not.
    bool CheckLinks();
    // Marks the tween started (without capture).
    void MarkStarted() noexcept { started_ = true; }
    // Completes the tween: the completion callback runs.
    void Finish();

private:
    friend class Sequence;
    friend class TweenManager;

    enum class State { Active, Completed, Killed };

    // Top level: plays to localTime, visiting every event time passed on the way.
    void AdvanceTo(double localTime);
    [[nodiscard]] const std::vector<double>& EventTimes();

    float duration_;
    float delay_ = 0.0F;
    Ease ease_ = kDefaultEase;
    bool relative_ = false;
    Callback onComplete_;
    Ref<Object> target_;
    Ref<Object> owner_;
    State state_ = State::Active;
    bool started_ = false;
    std::weak_ptr<Sequence> parent_;
    // Top level only: when its playing began (game time) and where the playhead is.
    std::optional<double> origin_;
    std::optional<double> playhead_;
    std::optional<std::vector<double>> eventTimes_;
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace plat::anim
