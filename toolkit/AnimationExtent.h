#pragma once

#include "platform/anim/Animation.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace bingo {

// Clip playback for the screens' open and close animations. An empty clip name means the player's default
// clip. Each call does nothing without a player, when no name is given and the player has no default clip,
// and when the player has no state for the clip.
class AnimationExtent {
public:
    AnimationExtent() = delete;

    // Plays the clip forward from its first frame at |speed|.
    static void OrderPlay(const plat::Ref<plat::anim::Animation>& animation, std::string_view clipName = {},
                          float speed = 1.0F);
    // Plays the clip backward from its end at |speed|.
    static void ReserverPlay(const plat::Ref<plat::anim::Animation>& animation,
                             std::string_view clipName = {}, float speed = 1.0F);
    // With isRest, first puts the clip's first-frame pose on the nodes; then stops the named clip, or every
    // clip of the player when the default clip was meant.
    static void MyStop(const plat::Ref<plat::anim::Animation>& animation, std::string_view clipName,
                       bool isRest);
    static void MyStop(const plat::Ref<plat::anim::Animation>& animation, bool isRest);
};

} // namespace bingo
