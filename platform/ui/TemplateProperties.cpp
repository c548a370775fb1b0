/*
 * Turns the JSON properties of one template component into typed values, checking the form of a
 * value before it is converted. The typed reads look their key up through Find, either directly or
 * by way of Has and String, so a missing key and a null one are treated alike everywhere. Helpers
 * that see only a value throw without naming the key, and the reader that called them catches the
 * error and puts the key in front. Node paths are resolved below root_, so the nodes they name
 * must already exist when the read happens.
 */
#include "platform/ui/TemplateProperties.h"

#include "platform/io/Resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace plat::ui {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kRgbChannels = 3;
constexpr std::size_t kRgbaChannels = 4;
// Shared by Rectangle and Offsets, which both take exactly four entries.
constexpr std::size_t kRectValues = 4;

// Accepts whole and fractional JSON numbers alike, so 1 and 1.0 both give 1.0F. The message has no
// key because none is known here; callers add it.
float Number(const Json& value) {
    if (!value.is_number()) {
        throw TemplateError("expected a number");
    }
    return value.get<float>();
}

} // namespace

// Only a reference to values is kept, so a temporary must not be passed. Null is accepted and
// behaves like an object without keys.
TemplateProperties::TemplateProperties(const nlohmann::json& values, Ref<Node> root)
    : values_(values), root_(std::move(root)) {
    if (!values_.is_object() && !values_.is_null()) {
        throw TemplateError("component properties must be an object");
    }
}

bool TemplateProperties::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

// The pointer leads into values_ itself, so it is good only while that JSON lives and is not
// changed.
const nlohmann::json* TemplateProperties::Find(std::string_view key) const {
    // A null property block ends here, which makes each read on it give its fallback.
    if (!values_.is_object()) {
        return nullptr;
    }
    const auto found = values_.find(key);
    if (found == values_.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

std::string TemplateProperties::Describe(std::string_view key) {
    return "property \"" + std::string(key) + "\"";
}

bool TemplateProperties::Bool(std::string_view key, bool fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throw TemplateError(Describe(key) + ": expected true or false");
    }
    return value->get<bool>();
}

int TemplateProperties::Int(std::string_view key, int fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // The test is on the JSON type, not on the value: 3 is accepted, while 3.0 is stored as a
    // floating-point number and refused.
    if (!value->is_number_integer()) {
        throw TemplateError(Describe(key) + ": expected a whole number");
    }
    return value->get<int>();
}

float TemplateProperties::Float(std::string_view key, float fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    try {
        return Number(*value);
    } catch (const TemplateError& error) {
        // Rethrown to name the key: for "speed" the text becomes: property "speed": expected a
        // number.
        throw TemplateError(Describe(key) + ": " + error.what());
    }
}

std::string TemplateProperties::String(std::string_view key, std::string fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        throw TemplateError(Describe(key) + ": expected a text");
    }
    return value->get<std::string>();
}

Vector2 TemplateProperties::Vec2(std::string_view key, Vector2 fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_array() || value->size() != 2) {
        throw TemplateError(Describe(key) + ": expected [x, y]");
    }
    try {
        return {Number((*value)[0]), Number((*value)[1])};
    } catch (const TemplateError& error) {
        throw TemplateError(Describe(key) + ": " + error.what());
    }
}

Vector3 TemplateProperties::Vec3(std::string_view key, Vector3 fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // The size is settled before any indexing, since reading past the end of a const JSON array is
    // undefined.
    if (!value->is_array() || (value->size() != 2 && value->size() != 3)) {
        throw TemplateError(Describe(key) + ": expected [x, y] or [x, y, z]");
    }
    try {
        // Two entries leave the depth to the caller: with a fallback of (5, 6, 7), [1, 2] gives
        // (1, 2, 7), while [1, 2, 3] replaces all three.
        const float z = value->size() == 3 ? Number((*value)[2]) : fallback.z;
        return {Number((*value)[0]), Number((*value)[1]), z};
    } catch (const TemplateError& error) {
        throw TemplateError(Describe(key) + ": " + error.what());
    }
}

Color TemplateProperties::Colour(std::string_view key, Color fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // The throws inside this block are caught at its end as well, so a bad text, a wrong count and
    // a channel that is not a number all come out with the key in front.
    try {
        if (value->is_string()) {
            // FromHex gives an empty result for a text it cannot read, which falls through to the
            // throw below.
            if (const auto colour = Color::FromHex(value->get_ref<const std::string&>())) {
                return *colour;
            }
            throw TemplateError("a colour text is #RRGGBB or #RRGGBBAA");
        }
        if (value->is_array() && (value->size() == kRgbChannels || value->size() == kRgbaChannels)) {
            // Three channels mean an opaque colour: [1, 0.5, 0] gives an alpha of 1.
            const float alpha = value->size() == kRgbaChannels ? Number((*value)[3]) : 1.0F;
            return {Number((*value)[0]), Number((*value)[1]), Number((*value)[2]), alpha};
        }
        throw TemplateError("expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
    } catch (const TemplateError& error) {
        throw TemplateError(Describe(key) + ": " + error.what());
    }
}

Rect TemplateProperties::Rectangle(std::string_view key, Rect fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // Count and entry types are checked together, so one message covers both and the conversions
    // below need no checks of their own. The size test comes first and also keeps out longer
    // lists.
    if (!value->is_array() || value->size() != kRectValues ||
        !std::all_of(value->begin(), value->end(), [](const Json& entry) { return entry.is_number(); })) {
        throw TemplateError(Describe(key) + ": expected [x, y, width, height]");
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
            (*value)[3].get<float>()};
}

RectOffset TemplateProperties::Offsets(std::string_view key, RectOffset fallback) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // Stricter than Rectangle: an entry such as 2.0 is refused because RectOffset is filled with
    // ints.
    if (!value->is_array() || value->size() != kRectValues ||
        !std::all_of(value->begin(), value->end(),
                     [](const Json& entry) { return entry.is_number_integer(); })) {
        throw TemplateError(Describe(key) + ": expected [left, right, top, bottom] in whole numbers");
    }
    return {(*value)[0].get<int>(), (*value)[1].get<int>(), (*value)[2].get<int>(), (*value)[3].get<int>()};
}

Ref<Node> TemplateProperties::NodeAt(std::string_view key) const {
    // Has keeps an absent key apart from an empty path. String alone would give an empty text for
    // both, and an absent key would then resolve to the root.
    if (!Has(key)) {
        return {};
    }
    const std::string path = String(key);
    Ref<Node> target = path.empty() ? root_ : root_->Find(path);
    if (!target) {
        throw TemplateError(Describe(key) + ": no node at \"" + path + "\"");
    }
    return target;
}

Ref<Sprite> TemplateProperties::SpriteAt(std::string_view key) const {
    const Json* value = Find(key);
    return value == nullptr ? Ref<Sprite>{} : SpriteFrom(*value, key);
}

// An absent key and an empty list both give an empty result. The order of the list is kept, and
// one bad entry fails the whole read, so positions never shift. A null entry counts as bad here,
// unlike a null key.
std::vector<Ref<Sprite>> TemplateProperties::SpritesAt(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_array()) {
        throw TemplateError(Describe(key) + ": expected a list of sprites");
    }
    std::vector<Ref<Sprite>> sprites;
    sprites.reserve(value->size());
    for (const Json& entry : *value) {
        sprites.push_back(SpriteFrom(entry, key));
    }
    return sprites;
}

// Reads one sprite in either of its two forms, for SpriteAt and for each entry of SpritesAt. The
// key serves only the error messages, so a bad list entry is reported under the key of its list.
Ref<Sprite> TemplateProperties::SpriteFrom(const Json& value, std::string_view key) {
    if (value.is_string()) {
        const auto& path = value.get_ref<const std::string&>();
        auto sprite = Resources::Load<Sprite>(path);
        if (!sprite) {
            throw TemplateError(Describe(key) + ": no picture \"" + path + "\"");
        }
        return sprite;
    }
    // The contains tests must stand before the indexing, because operator[] on a const JSON object
    // requires the key to be there.
    if (!value.is_object() || !value.contains("sheet") || !value["sheet"].is_string() ||
        !value.contains("name") || !value["name"].is_string()) {
        throw TemplateError(Describe(key) + ": expected a picture path or {\"sheet\", \"name\"}");
    }
    const auto& sheet = value["sheet"].get_ref<const std::string&>();
    const auto& name = value["name"].get_ref<const std::string&>();
    // Sprite names are compared exactly, and the first match wins if a sheet holds the same name
    // twice.
    for (auto& sprite : Resources::LoadAll<Sprite>(sheet)) {
        if (sprite->name() == name) {
            return sprite;
        }
    }
    throw TemplateError(Describe(key) + ": no sprite \"" + name + "\" in \"" + sheet + "\"");
}

Ref<Material> TemplateProperties::MaterialAt(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return {};
    }
    if (value->is_string()) {
        return std::make_shared<Material>(value->get<std::string>());
    }
    if (!value->is_object() || !value->contains("name") || !(*value)["name"].is_string()) {
        throw TemplateError(Describe(key) + ": expected a material name or {\"name\", \"floats\"}");
    }
    auto material = std::make_shared<Material>((*value)["name"].get<std::string>());
    // "floats" may be left out, but this lookup does not go through Find, so an explicit null is
    // found and refused as not being an object.
    if (const auto floats = value->find("floats"); floats != value->end()) {
        if (!floats->is_object()) {
            throw TemplateError(Describe(key) + ": \"floats\" must be an object");
        }
        for (const auto& [property, number] : floats->items()) {
            if (!number.is_number()) {
                throw TemplateError(Describe(key) + ": float \"" + property + "\" is not a number");
            }
            // With {"_ScaleRate": 1} this calls SetFloat("_ScaleRate", 1.0F); a whole number is
            // converted.
            material->SetFloat(property, number.get<float>());
        }
    }
    return material;
}

Ref<Texture> TemplateProperties::TextureAt(std::string_view key) const {
    // As in NodeAt, presence is tested first, so an absent key gives no texture instead of a
    // failed load.
    if (!Has(key)) {
        return {};
    }
    const std::string path = String(key);
    auto texture = Resources::Load<Texture>(path);
    if (!texture) {
        throw TemplateError(Describe(key) + ": no picture \"" + path + "\"");
    }
    return texture;
}

} // namespace plat::ui
