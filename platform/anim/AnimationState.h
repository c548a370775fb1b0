#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

#include <string>

namespace plat::anim {

// The playing state of one clip on a player, under its name: how far it is (time, seconds), how fast it
// runs (speed; negative plays backward) and whether it plays (enabled).
class AnimationState {
public:
    AnimationState(std::string name, Ref<AnimationClip> clip);

    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    [[nodiscard]] const Ref<AnimationClip>& clip() const noexcept { return clip_; }
    [[nodiscard]] float length() const { return clip_->length(); }
    [[nodiscard]] WrapMode wrapMode() const { return clip_->wrapMode(); }

    [[nodiscard]] float speed() const noexcept { return speed_; }
    void SetSpeed(float speed) noexcept { speed_ = speed; }
    [[nodiscard]] float time() const noexcept { return time_; }
    void SetTime(float time) noexcept { time_ = time; }
    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

private:
    friend class Animation;

    std::string name_;
    Ref<AnimationClip> clip_;
    float speed_ = 1.0F;
    float time_ = 0.0F;
    bool enabled_ = false;
    // Played since the player's last update: the next update shows this time before moving on.
    bool justPlayed_ = false;
};

} // namespace plat::anim
