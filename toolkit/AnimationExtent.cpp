/*
 * Plays a clip forwards or backwards from its proper end, and stops it with or without a return to
 * its first frame. The functions first find the clip's state, falling back on the default clip
 * when no name is given, and do nothing when there is none.
 */
#include "toolkit/AnimationExtent.h"

#include <cmath>
#include <string>

namespace bingo {
namespace {

using plat::anim::Animation;
using plat::anim::AnimationState;

// The name of the clip meant: the given one, or the default clip's; empty when there is none.
std::string ClipNameOf(Animation& animation, std::string_view clipName) {
    if (!clipName.empty()) {
        return std::string(clipName);
    }
    return animation.clip() ? animation.clip()->name() : std::string();
}

// The state of the clip meant; none when the player, the name or the state is missing.
AnimationState* StateOf(const plat::Ref<Animation>& animation, std::string_view clipName, std::string& name) {
    if (!animation) {
        return nullptr;
    }
    // Handed back to the caller, which needs the resolved name for Play and Stop.
    name = ClipNameOf(*animation, clipName);
    return name.empty() ? nullptr : animation->GetState(name);
}

} // namespace

void AnimationExtent::OrderPlay(const plat::Ref<Animation>& animation, std::string_view clipName,
                                float speed) {
    std::string name;
    if (AnimationState* state = StateOf(animation, clipName, name)) {
        // The sign of the speed is dropped, so -2 also plays forwards at 2.
        state->SetSpeed(std::abs(speed));
        state->SetTime(0.0F);
        animation->Play(name);
    }
}

void AnimationExtent::ReserverPlay(const plat::Ref<Animation>& animation, std::string_view clipName,
                                   float speed) {
    std::string name;
    if (AnimationState* state = StateOf(animation, clipName, name)) {
        state->SetSpeed(-std::abs(speed));
        // Backward play has to start at the end: a 2 s clip at speed 1.5 starts at time 2 and runs
        // at -1.5.
        state->SetTime(state->length());
        animation->Play(name);
    }
}

void AnimationExtent::MyStop(const plat::Ref<Animation>& animation, std::string_view clipName, bool isRest) {
    std::string name;
    AnimationState* state = StateOf(animation, clipName, name);
    if (state == nullptr) {
        return;
    }
    if (isRest) {
        animation->Play(name);
        state->SetTime(0.0F);
        // The state is enabled just long enough for Sample to apply the pose at time 0.
        state->SetEnabled(true);
        animation->Sample();
        state->SetEnabled(false);
    }
    // Without a name the whole player stops, not just the default clip found above.
    if (clipName.empty()) {
        animation->Stop();
    } else {
        animation->Stop(name);
    }
}

void AnimationExtent::MyStop(const plat::Ref<Animation>& animation, bool isRest) {
    MyStop(animation, {}, isRest);
}

} // namespace bingo
