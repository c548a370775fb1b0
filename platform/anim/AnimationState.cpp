/*
 * Stores the name and clip of a playback state that starts disabled.
 */
#include "platform/anim/AnimationState.h"

#include <utility>

namespace plat::anim {

AnimationState::AnimationState(std::string name, Ref<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

} // namespace plat::anim
