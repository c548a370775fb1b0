/*
 * Builds clips from JSON and puts their pose on a tree of nodes. FromJson reads the parts through
 * the small readers and throws at the first fault, so a clip is made whole or not at all.
 * SampleAnimation finds the node of each curve, evaluates the curve and passes the number to
 * Apply, which changes one part of a vector, one colour channel, the group alpha or the active
 * flag and leaves the rest alone. A clip holds no nodes, so several players can share it.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Vector3.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace plat::anim {
namespace {

// The lowest value that counts as active: 0.5 switches a node on, 0.49 switches it off.
constexpr float kActiveThreshold = 0.5F;

// The first entry is also the default of ReadWrapMode, so its place matters.
constexpr std::array kWrapModeNames{
    std::pair{std::string_view("Once"), WrapMode::Once},
    std::pair{std::string_view("Loop"), WrapMode::Loop},
    std::pair{std::string_view("ClampForever"), WrapMode::ClampForever},
};

float LastKeyTime(const std::vector<AnimationCurve>& curves) {
    // Starting from 0 gives a clip without curves, or with only negative key times, the length 0.
    float last = 0.0F;
    for (const AnimationCurve& curve : curves) {
        last = std::max(last, curve.lastKeyTime());
    }
    return last;
}

Keyframe ReadKey(const nlohmann::json& key) {
    // The order matters: the size is known to be 2 before either element is looked at.
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
        throw std::invalid_argument("a key is [time, value]");
    }
    return {key[0].get<float>(), key[1].get<float>()};
}

AnimationCurve ReadCurve(const nlohmann::json& curve) {
    if (!curve.is_object()) {
        throw std::invalid_argument("a curve is an object");
    }
    // A missing property reads as an empty name, which matches no known property and is refused
    // below.
    const std::string propertyName = curve.value("property", std::string());
    const auto property = AnimationCurve::ParseProperty(propertyName);
    if (!property) {
        throw std::invalid_argument("unknown clip property \"" + propertyName + "\"");
    }
    const auto keys = curve.find("keys");
    // AnimationCurve refuses an empty list too, but only here can the message name the property.
    if (keys == curve.end() || !keys->is_array() || keys->empty()) {
        throw std::invalid_argument("the curve of \"" + propertyName + "\" has no keys");
    }
    std::vector<Keyframe> frames;
    std::ranges::transform(*keys, std::back_inserter(frames), ReadKey);
    // The keys may come in any order, as the curve sorts them. A missing path is empty and stands
    // for the root node.
    return {curve.value("path", std::string()), *property, std::move(frames)};
}

WrapMode ReadWrapMode(const nlohmann::json& clip) {
    const std::string name = clip.value("wrapMode", std::string(kWrapModeNames[0].first));
    const auto found = std::ranges::find(kWrapModeNames, name, &std::pair<std::string_view, WrapMode>::first);
    if (found == kWrapModeNames.end()) {
        throw std::invalid_argument("unknown wrap mode \"" + name + "\"");
    }
    return found->second;
}

float& PartOf(Vector3& vector, ClipProperty property, ClipProperty xProperty) {
    // Relies on the x, y and z values of a property standing side by side in ClipProperty.
    // LocalScaleY less LocalScaleX is 1, which picks y.
    switch (static_cast<int>(property) - static_cast<int>(xProperty)) {
    case 0:
        return vector.x;
    case 1:
        return vector.y;
    default:
        return vector.z;
    }
}

void ApplyColour(const Node& node, ClipProperty property, float value) {
    const auto graphic = node.GetComponent<ui::Graphic>();
    if (!graphic) {
        return;
    }
    // The whole colour is read, changed in one channel and set again, so curves on other channels
    // keep their effect.
    Color color = graphic->color();
    // The pointers lead into the local copy, and their order must match ColorR to ColorA in the
    // enum: ColorG gives index 1, the green channel.
    std::array<float*, 4> channels = {&color.r, &color.g, &color.b, &color.a};
    *channels.at(static_cast<std::size_t>(property) - static_cast<std::size_t>(ClipProperty::ColorR)) = value;
    graphic->SetColor(color);
}

void Apply(Node& node, ClipProperty property, float value) {
    switch (property) {
    case ClipProperty::LocalPositionX:
    case ClipProperty::LocalPositionY:
    case ClipProperty::LocalPositionZ: {
        // One curve carries one axis, so the other two are kept from the node. Curves for x and y
        // of the same node thus add up to one position; scale and angles work alike.
        Vector3 position = node.localPosition();
        PartOf(position, property, ClipProperty::LocalPositionX) = value;
        node.SetLocalPosition(position);
        break;
    }
    case ClipProperty::LocalScaleX:
    case ClipProperty::LocalScaleY:
    case ClipProperty::LocalScaleZ: {
        Vector3 scale = node.localScale();
        PartOf(scale, property, ClipProperty::LocalScaleX) = value;
        node.SetLocalScale(scale);
        break;
    }
    case ClipProperty::LocalEulerAnglesX:
    case ClipProperty::LocalEulerAnglesY:
    case ClipProperty::LocalEulerAnglesZ: {
        Vector3 angles = node.localEulerAngles();
        PartOf(angles, property, ClipProperty::LocalEulerAnglesX) = value;
        node.SetLocalEulerAngles(angles);
        break;
    }
    case ClipProperty::ColorR:
    case ClipProperty::ColorG:
    case ClipProperty::ColorB:
    case ClipProperty::ColorA:
        ApplyColour(node, property, value);
        break;
    case ClipProperty::GroupAlpha:
        // A node without a canvas group is left as it is.
        if (const auto group = node.GetComponent<ui::CanvasGroup>()) {
            group->SetAlpha(value);
        }
        break;
    case ClipProperty::Active:
        node.SetActive(value >= kActiveThreshold);
        break;
    }
}

} // namespace

// The length is worked out while curves still holds the keys. This works because length_ is
// declared before curves_; in the other order the list would be moved away first and give 0.
// Without a given length, a last key at 0.5 gives 0.5, and a given length of -1 becomes 0.
AnimationClip::AnimationClip(std::string name, std::vector<AnimationCurve> curves,
                             std::optional<float> length, WrapMode wrapMode)
    : Object(std::move(name))
    , length_(std::max(0.0F, length.value_or(LastKeyTime(curves))))
    , wrapMode_(wrapMode)
    , curves_(std::move(curves)) {}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& clip) {
    if (!clip.is_object()) {
        throw std::invalid_argument("a clip is an object");
    }
    const std::string name = clip.value("name", std::string());
    if (name.empty()) {
        throw std::invalid_argument("a clip needs a name");
    }
    std::vector<AnimationCurve> curves;
    // Curves may be left out: such a clip changes nothing but still has a length to play through.
    if (const auto found = clip.find("curves"); found != clip.end()) {
        if (!found->is_array()) {
            throw std::invalid_argument("the curves of clip \"" + name + "\" are not a list");
        }
        std::ranges::transform(*found, std::back_inserter(curves), ReadCurve);
    }
    std::optional<float> length;
    if (const auto found = clip.find("length"); found != clip.end()) {
        if (!found->is_number()) {
            throw std::invalid_argument("the length of clip \"" + name + "\" is not a number");
        }
        length = found->get<float>();
    }
    return std::make_shared<AnimationClip>(name, std::move(curves), length, ReadWrapMode(clip));
}

void AnimationClip::SampleAnimation(Node& root, float time) const {
    // Curves are applied in list order, so the later of two curves for the same property of a node
    // wins.
    for (const AnimationCurve& curve : curves_) {
        // The path is looked up at every sample, so nodes added or removed between frames are
        // taken into account.
        Node* node = curve.path().empty() ? &root : root.Find(curve.path()).TryGet();
        if (node != nullptr) {
            Apply(*node, curve.property(), curve.Evaluate(time));
        }
    }
}

} // namespace plat::anim
