#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/FrameHook.h"

#include <cstddef>
#include <vector>

namespace plat::anim {

// Plays the top-level tweens once per frame, in the tweens phase of the frame loop, on the game clock: a
// tween's time runs from the first update after it was made. Tweens made during an update wait for the
// next one. A tween that throws while it plays is logged and killed. After World::Reset the tweens of the
// old world are forgotten. Main thread only.
class TweenManager {
public:
    [[nodiscard]] static TweenManager& Instance();

    // A new tween; it plays unless it is put into a sequence before the next update.
    void Add(TweenPtr tween);
    // Kills the tweens (nested ones too) whose target is the object; the number killed.
    int Kill(const Ref<Object>& target, bool complete);
    // Top-level tweens that have not ended.
    [[nodiscard]] std::size_t activeCount() const;

private:
    TweenManager();

    void Update();
    void Prune();

    std::vector<TweenPtr> tweens_;
    FrameHook hook_;
};

} // namespace plat::anim
