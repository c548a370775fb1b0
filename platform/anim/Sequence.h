#pragma once

#include "platform/anim/Tween.h"

#include <memory>
#include <vector>

namespace plat::anim {

// A timeline of tweens, pauses and callbacks, nested to any depth. Append places a tween (or a sequence)
// at the end, Join at the place of the step added last, Insert at a given time; a tween's delay moves its
// place by that much. Callbacks run when the playhead reaches their place. The sequence completes when the
// playhead reaches its end. Its easing is not used: the steps ease themselves.
//
// A sequence can change only before it plays. A step cannot be a tween that already plays, that is in
// another sequence, or that contains this sequence; such calls are refused with an error.
class Sequence final : public Tween {
public:
    Sequence();

    Sequence& Append(Tween& tween);
    Sequence& Append(const TweenPtr& tween) { return Append(*tween); }
    Sequence& Join(Tween& tween);
    Sequence& Join(const TweenPtr& tween) { return Join(*tween); }
    Sequence& Insert(float atPosition, Tween& tween);
    Sequence& Insert(float atPosition, const TweenPtr& tween) { return Insert(atPosition, *tween); }
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atPosition, Callback callback);

    [[nodiscard]] std::size_t stepCount() const noexcept { return steps_.size(); }

protected:
    void Goto(double localTime) override;
    void CollectEventTimes(double offset, std::vector<double>& times) const override;
    int KillWithTarget(const Object* target, bool complete) override;

private:
    struct Step {
        TweenPtr tween;
        Callback callback;
        double position = 0.0;
        bool done = false;
    };

    [[nodiscard]] bool CanChange() const;
    [[nodiscard]] bool CanTake(const Tween& tween) const;
    void Place(Tween& tween, double position);
    void PlaceCallback(Callback callback, double position);
    void Lengthen(double end);

    std::vector<Step> steps_;
    double lastPlacedAt_ = 0.0;
};

using SequencePtr = std::shared_ptr<Sequence>;

} // namespace plat::anim
