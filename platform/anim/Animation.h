#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Property.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace plat::anim {

// The clip player of a node: named clip states and a default clip. Playing states move once per frame in
// the tweens phase by speed times the frame time (a state played in this frame first shows its current
// time) and put their pose on the node and its children. A Once clip that passes its end (or its start,
// playing backward) shows that end pose, stops and rewinds to 0. Nothing is reported at the end of a clip.
//
// Template type "Animation", properties: "clip" (the name of the default clip), "playAutomatically"
// (false: play the default clip when the component starts), "clips" (a list of clips as
// AnimationClip::FromJson reads them). RegisterAnimComponents makes the type known to templates.
class Animation final : public Component {
public:
    static constexpr const char* kTypeName = "Animation";

    // The default clip; setting one also adds its state under the clip's name.
    [[nodiscard]] const Ref<AnimationClip>& clip() const noexcept { return clip_; }
    void SetClip(Ref<AnimationClip> clip);
    [[nodiscard]] bool playAutomatically() const noexcept { return playAutomatically_; }
    void SetPlayAutomatically(bool play) noexcept { playAutomatically_ = play; }

    // Adds the clip under name, replacing a state of that name.
    void AddClip(Ref<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    [[nodiscard]] Ref<AnimationClip> GetClip(std::string_view name) const;
    // The state of the clip of that name; none when the player has no such clip.
    [[nodiscard]] AnimationState* GetState(std::string_view name);
    [[nodiscard]] std::size_t clipCount() const noexcept { return states_.size(); }

    // Plays the clip (the default clip) from its state's time and speed, stopping the other states. False
    // when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    // Puts the pose of every playing state at its time on the nodes now.
    void Sample();
    // Stops and rewinds every state, or the named one.
    void Stop();
    void Stop(std::string_view name);

    static constexpr auto Properties() {
        return std::tuple{ui::Property("playAutomatically", &Animation::playAutomatically_)};
    }
    // The clips and the default clip.
    void ReadProperties(const ui::TemplateProperties& properties);
    void CopyProperties(const Animation& source, const ui::CopyContext& context);

protected:
    void Awake() override;
    void Start() override;

private:
    friend class AnimationPlayers;

    // One frame of the playing states.
    void Advance(float deltaTime);
    void Pose(const AnimationState& state, float time);

    std::map<std::string, AnimationState, std::less<>> states_;
    Ref<AnimationClip> clip_;
    bool playAutomatically_ = false;
};

} // namespace plat::anim
