/*
 * Keeps named clip states on a node and moves the enabled ones once per frame. Awake hands the
 * component to one shared player list, whose frame hook calls Advance on players that are alive,
 * active and enabled. Play only sets flags; the next Advance poses the node, and later ones also
 * move the time and apply the wrap mode. Poses go through the clip, which writes to the node and
 * its children.
 */
#include "platform/anim/Animation.h"

#include "platform/core/FrameHook.h"
#include "platform/core/Guard.h"
#include "platform/core/Node.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/Time.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateProperties.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plat::anim {

// Moves every live player once per frame in the tweens phase. After World::Reset the players of the old
// world are forgotten.
class AnimationPlayers {
public:
    static AnimationPlayers& Instance() {
        static AnimationPlayers players;
        return players;
    }

    void Add(const std::shared_ptr<Animation>& player) {
        // A true result is taken to mean the hook was set up anew, so the players held so far are
        // dropped before this one joins.
        if (hook_.Ensure()) {
            players_.clear();
        }
        players_.push_back(player);
    }

private:
    AnimationPlayers() : hook_(FramePhase::Tweens, [this] { Update(); }) {}

    void Update() {
        // The list holds weak pointers and so keeps no component alive; dead and destroyed entries
        // are dropped here each frame.
        std::erase_if(players_, [](const std::weak_ptr<Animation>& player) {
            const auto live = player.lock();
            return !live || live->IsDestroyed();
        });
        const float deltaTime = Time::deltaTime();
        // The loop runs over a copy, since a pose that leads to Add would grow players_ and break
        // a loop over it. A player added that way first moves in the next frame.
        const auto snapshot = players_;
        for (const auto& weak : snapshot) {
            const auto player = weak.lock();
            // Checked again for each player, because one moved earlier in this pass may have
            // destroyed or disabled it.
            if (player && !player->IsDestroyed() && player->isActiveAndEnabled()) {
                Guard::Run([&] { player->Advance(deltaTime); }, "animation clip");
            }
        }
    }

    std::vector<std::weak_ptr<Animation>> players_;
    FrameHook hook_;
};

void Animation::SetClip(Ref<AnimationClip> clip) {
    clip_ = std::move(clip);
    // A null clip clears the default but leaves all states in place.
    if (clip_) {
        AddClip(clip_, clip_->name());
    }
}

void Animation::AddClip(Ref<AnimationClip> clip, std::string name) {
    if (!clip) {
        return;
    }
    // An existing state of that name is replaced whole, so its time, speed and playing flag are
    // lost.
    states_.insert_or_assign(name, AnimationState(name, std::move(clip)));
}

void Animation::RemoveClip(std::string_view name) {
    if (const auto found = states_.find(name); found != states_.end()) {
        // Pointers from GetState to this state end here. The default clip is not cleared, so
        // Play() returns false once its state is gone.
        states_.erase(found);
    }
}

Ref<AnimationClip> Animation::GetClip(std::string_view name) const {
    const auto found = states_.find(name);
    return found != states_.end() ? found->second.clip() : Ref<AnimationClip>();
}

AnimationState* Animation::GetState(std::string_view name) {
    const auto found = states_.find(name);
    return found != states_.end() ? &found->second : nullptr;
}

bool Animation::Play() {
    return clip_ && Play(clip_->name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* played = GetState(name);
    if (played == nullptr) {
        return false;
    }
    // Only the other states are rewound. The played one keeps its time, so playing a running clip
    // again does not restart it.
    for (auto& [stateName, state] : states_) {
        if (&state != played && state.enabled()) {
            state.SetEnabled(false);
            state.SetTime(0.0F);
        }
    }
    played->SetEnabled(true);
    // Makes the next Advance show the current time without adding to it. With frames of 0.02 from
    // time 0, the poses are at 0, then 0.02; otherwise the first pose would be skipped.
    played->justPlayed_ = true;
    return true;
}

bool Animation::isPlaying() const {
    return std::ranges::any_of(states_, [](const auto& entry) { return entry.second.enabled(); });
}

bool Animation::IsPlaying(std::string_view name) const {
    const auto found = states_.find(name);
    return found != states_.end() && found->second.enabled();
}

void Animation::Pose(const AnimationState& state, float time) {
    if (auto owner = node()) {
        // A time past either end shows the pose of that end: 0.51 in a clip of 0.5 is sampled at
        // 0.5.
        state.clip()->SampleAnimation(*owner, std::clamp(time, 0.0F, state.length()));
    }
}

void Animation::Sample() {
    // States are posed in name order, so where two enabled states move the same property, the
    // later name wins.
    for (const auto& [name, state] : states_) {
        if (state.enabled()) {
            Pose(state, state.time());
        }
    }
}

void Animation::Stop() {
    for (auto& [name, state] : states_) {
        state.SetEnabled(false);
        state.SetTime(0.0F);
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        state->SetEnabled(false);
        state->SetTime(0.0F);
    }
}

void Animation::Advance(float deltaTime) {
    for (auto& [name, state] : states_) {
        if (!state.enabled()) {
            continue;
        }
        if (state.justPlayed_) {
            state.justPlayed_ = false;
        } else {
            state.SetTime(state.time() + state.speed() * deltaTime);
        }
        const float length = state.length();
        switch (state.wrapMode()) {
        case WrapMode::Once:
            // The end depends on the direction. A state played backward from time 0 is already at
            // its end and stops at the first Advance, so its time has to be set first.
            if ((state.speed() >= 0.0F && state.time() >= length) ||
                (state.speed() < 0.0F && state.time() <= 0.0F)) {
                // The end pose must be shown before the rewind, or the node would jump back to its
                // start. The continue then skips the pose below.
                Pose(state, state.time());
                state.SetEnabled(false);
                state.SetTime(0.0F);
                continue;
            }
            break;
        case WrapMode::Loop:
            // The remainder of a division by 0 is NaN, so a clip without length keeps its time.
            if (length > 0.0F) {
                float wrapped = std::fmod(state.time(), length);
                // fmod keeps the sign, so a backward time needs one length added: with length 2,
                // 2.5 becomes 0.5 and -0.5 becomes 1.5.
                state.SetTime(wrapped < 0.0F ? wrapped + length : wrapped);
            }
            break;
        case WrapMode::ClampForever:
            // The time is held at the end but the state stays enabled, so it poses the node every
            // frame until it is stopped.
            state.SetTime(std::clamp(state.time(), 0.0F, length));
            break;
        }
        Pose(state, state.time());
    }
}

void Animation::ReadProperties(const ui::TemplateProperties& properties) {
    try {
        if (const auto clips = properties.values().find("clips"); clips != properties.values().end()) {
            if (!clips->is_array()) {
                throw std::invalid_argument("\"clips\" is not a list");
            }
            for (const auto& clip : *clips) {
                auto made = AnimationClip::FromJson(clip);
                // The name is taken before the call, since made is moved away in the same argument
                // list.
                std::string name = made->name();
                AddClip(std::move(made), std::move(name));
            }
        }
    } catch (const std::exception& failure) {
        throw ui::TemplateError(std::string("Animation: ") + failure.what());
    }
    const std::string defaultClip = properties.String("clip");
    if (!defaultClip.empty()) {
        // The clips must be added before this lookup. An empty or missing name leaves the default
        // clip as it was.
        clip_ = GetClip(defaultClip);
        if (!clip_) {
            throw ui::TemplateError("Animation: the default clip \"" + defaultClip +
                                    "\" is not among the clips");
        }
    }
}

void Animation::CopyProperties(const Animation& source, const ui::CopyContext& /*context*/) {
    clip_ = source.clip_;
    for (const auto& [name, state] : source.states_) {
        // The copy shares the clip and takes over the speed, but not the time or the playing flag.
        AnimationState copy(name, state.clip());
        copy.SetSpeed(state.speed());
        states_.insert_or_assign(name, std::move(copy));
    }
}

void Animation::Awake() {
    AnimationPlayers::Instance().Add(std::static_pointer_cast<Animation>(shared_from_this()));
}

void Animation::Start() {
    if (playAutomatically_) {
        Play();
    }
}

} // namespace plat::anim
