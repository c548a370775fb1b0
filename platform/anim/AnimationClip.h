#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::anim {

// What a clip does at its ends: Once stops (and rewinds) the playing state, Loop starts over, ClampForever
// keeps playing on the end pose.
enum class WrapMode { Once, Loop, ClampForever };

// A keyframed animation of a node and its children. Clips are immutable once made and shared by the
// players that carry them.
class AnimationClip final : public Object {
public:
    AnimationClip(std::string name, std::vector<AnimationCurve> curves, std::optional<float> length = {},
                  WrapMode wrapMode = WrapMode::Once);

    // A clip of a template:
    //   {"name": "PopupOpen", "length": 0.5, "wrapMode": "Once",
    //    "curves": [{"path": "Content", "property": "localScale.x", "keys": [[0, 0.8], [0.5, 1]]}]}
    // "length" defaults to the time of the last key, "wrapMode" (Once, Loop, ClampForever) to Once. The
    // properties: localPosition, localScale and localEulerAngles (.x, .y, .z), color (.r, .g, .b, .a),
    // "alpha" (the node's canvas group) and "active".
    // Throws std::invalid_argument naming what is wrong.
    [[nodiscard]] static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& clip);

    [[nodiscard]] float length() const noexcept { return length_; }
    [[nodiscard]] WrapMode wrapMode() const noexcept { return wrapMode_; }
    [[nodiscard]] const std::vector<AnimationCurve>& curves() const noexcept { return curves_; }

    // Puts the pose at time on the nodes below root (root included); paths that name no node, and colour
    // curves on nodes without the widget, are skipped.
    void SampleAnimation(Node& root, float time) const;

private:
    float length_;
    WrapMode wrapMode_;
    std::vector<AnimationCurve> curves_;
};

} // namespace plat::anim
