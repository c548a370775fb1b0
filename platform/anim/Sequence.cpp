/*
 * Plays tweens and callbacks placed on one local timeline. The building calls add steps, stretch
 * the duration and remember the latest place for Join. During play, Goto passes the time on to
 * each step already reached and finishes at the end. CollectEventTimes reports the step
 * boundaries, so that the top-level AdvanceTo can stop at each of them in time order.
 */
#include "platform/anim/Sequence.h"

#include "platform/core/Console.h"
#include "platform/core/Guard.h"

#include <algorithm>
#include <utility>

namespace plat::anim {

Sequence::Sequence() : Tween(0.0F) {}

bool Sequence::CanChange() const {
    // origin_ is set by the manager's first update, so a sequence still waiting out its delay is
    // already closed to changes.
    if (IsStarted() || origin_.has_value() || !IsActive()) {
        Console::Error("Sequence: a sequence cannot change once it plays or ended");
        return false;
    }
    return true;
}

bool Sequence::CanTake(const Tween& tween) const {
    if (tween.IsNested() || tween.IsStarted() || tween.origin_.has_value() || !tween.IsActive()) {
        Console::Error("Sequence: the tween already plays, ended or is in a sequence");
        return false;
    }
    // Starting at this sequence refuses adding it to itself as well as adding one of its
    // ancestors.
    for (const Tween* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_.lock().get()) {
        if (ancestor == &tween) {
            Console::Error("Sequence: a sequence cannot contain itself");
            return false;
        }
    }
    return true;
}

void Sequence::Lengthen(double end) {
    SetDuration(std::max(duration(), static_cast<float>(end)));
}

void Sequence::Place(Tween& tween, double position) {
    if (!CanChange() || !CanTake(tween)) {
        return;
    }
    // A nested tween's delay becomes part of its place.
    position += tween.delay();
    // Cleared so that the delay counts only once: a 1 s tween with delay 0.5 appended at 2 starts
    // at 2.5 and ends at 3.5.
    tween.delay_ = 0.0F;
    // From here on IsNested holds, so the manager no longer drives the tween. The link back is
    // weak because the step owns the tween; two owning links would form a cycle.
    tween.parent_ = std::static_pointer_cast<Sequence>(shared_from_this());
    lastPlacedAt_ = position;
    steps_.push_back({tween.shared_from_this(), {}, position, false});
    Lengthen(position + tween.duration());
}

void Sequence::PlaceCallback(Callback callback, double position) {
    if (!CanChange()) {
        return;
    }
    lastPlacedAt_ = position;
    steps_.push_back({nullptr, std::move(callback), position, false});
    Lengthen(position);
}

Sequence& Sequence::Append(Tween& tween) {
    Place(tween, duration());
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(tween, lastPlacedAt_);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween& tween) {
    Place(tween, std::max(0.0F, atPosition));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanChange()) {
        // A Join after a pause therefore starts together with the pause, not after it.
        lastPlacedAt_ = duration();
        Lengthen(duration() + std::max(0.0F, seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    PlaceCallback(std::move(callback), duration());
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, Callback callback) {
    PlaceCallback(std::move(callback), std::max(0.0F, atPosition));
    return *this;
}

void Sequence::Goto(double localTime) {
    if (!IsActive() || !CheckLinks()) {
        return;
    }
    // Set before any step runs, so a callback that tries to add steps is refused and steps_ stays
    // valid during the loop.
    MarkStarted();
    for (Step& step : steps_) {
        // Steps are stored in the order they were added, not by position, so a later one may be
        // due even when this one is not.
        if (step.done || localTime < step.position) {
            continue;
        }
        if (step.tween) {
            step.tween->Goto(localTime - step.position);
            step.done = !step.tween->IsActive();
        } else {
            // Marked first, so a callback that completes this sequence is not run again by the
            // nested Goto.
            step.done = true;
            if (step.callback) {
                Guard::Run(step.callback, "sequence callback");
            }
        }
        // A step may have ended this sequence.
        if (!IsActive()) {
            return;
        }
    }
    if (localTime >= duration()) {
        Finish();
    }
}

// The times may repeat or come out of order; EventTimes sorts them and drops duplicates.
void Sequence::CollectEventTimes(double offset, std::vector<double>& times) const {
    times.push_back(offset);
    for (const Step& step : steps_) {
        if (step.tween) {
            step.tween->CollectEventTimes(offset + step.position, times);
        } else {
            times.push_back(offset + step.position);
        }
    }
    times.push_back(offset + duration());
}

int Sequence::KillWithTarget(const Object* target, bool complete) {
    int killed = Tween::KillWithTarget(target, complete);
    // If the sequence itself matched and ended, its steps are neither searched nor counted.
    if (!IsActive()) {
        return killed;
    }
    for (const Step& step : steps_) {
        if (step.tween) {
            killed += step.tween->KillWithTarget(target, complete);
        }
    }
    return killed;
}

} // namespace plat::anim
