#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::anim {

// The node properties an animation clip can drive. Colours are those of the node's image or text; the
// alpha of a canvas group is its own property; the active flag is on from a key value of 0.5 upward.
enum class ClipProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerAnglesX,
    LocalEulerAnglesY,
    LocalEulerAnglesZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    GroupAlpha,
    Active,
};

struct Keyframe {
    float time = 0.0F;
    float value = 0.0F;
};

// The keys of one property of one node of the clip (path relative to the player's node, "" for the node
// itself, "/" between child names). Values between keys are linear, except the active flag, which keeps
// the value of the last key reached; before the first key the first value holds, after the last the last.
class AnimationCurve {
public:
    // Keys are sorted by time. Throws std::invalid_argument when there is no key.
    AnimationCurve(std::string path, ClipProperty property, std::vector<Keyframe> keys);

    [[nodiscard]] const std::string& path() const noexcept { return path_; }
    [[nodiscard]] ClipProperty property() const noexcept { return property_; }
    [[nodiscard]] const std::vector<Keyframe>& keys() const noexcept { return keys_; }
    [[nodiscard]] float lastKeyTime() const noexcept { return keys_.back().time; }

    [[nodiscard]] float Evaluate(float time) const;

    // The template names: "localPosition.x" ... "localScale.z", "color.r" ... "color.a", "alpha", "active".
    [[nodiscard]] static std::optional<ClipProperty> ParseProperty(std::string_view name);

private:
    std::string path_;
    ClipProperty property_;
    std::vector<Keyframe> keys_;
};

} // namespace plat::anim
