#pragma once

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/io/Sprite.h"
#include "platform/io/Texture.h"
#include "platform/ui/Material.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TemplateError.h"

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::ui {

// The properties of one component in a template, with typed reads. An absent (or null) key gives the
// fallback; a value of the wrong form throws TemplateError naming the key. Forms:
//   numbers and booleans as JSON numbers and booleans; texts as JSON texts;
//   vectors as [x, y] or [x, y, z]; rectangles as [x, y, width, height]; offsets as
//   [left, right, top, bottom] in whole numbers;
//   colours as "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels from 0 to 1;
//   enumerations by the names their component lists;
//   nodes as a path relative to the root of the copy ("Viewport/Content"; "" is the root itself);
//   sprites as {"sheet": "Sprite/AtlasSprite/Common", "name": "ButtonGreen"} (a sprite of a sheet) or as
//   the path of a picture ("Sprite/UI/Logo", its first sprite); textures as the path of a picture;
//   lists of sprites as JSON arrays of sprites;
//   materials as a name ("BoxLine", a new material without properties) or as
//   {"name": "BoxLine", "floats": {"_ScaleRate": 1}}; each read makes a new material.
// Keys a component does not read are ignored.
class TemplateProperties {
public:
    template <class E>
    using EnumNames = std::span<const std::pair<std::string_view, E>>;

    // values must be an object or null; both outlive this reader.
    TemplateProperties(const nlohmann::json& values, Ref<Node> root);

    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] bool Bool(std::string_view key, bool fallback) const;
    [[nodiscard]] int Int(std::string_view key, int fallback) const;
    [[nodiscard]] float Float(std::string_view key, float fallback) const;
    [[nodiscard]] std::string String(std::string_view key, std::string fallback = {}) const;
    [[nodiscard]] Vector2 Vec2(std::string_view key, Vector2 fallback) const;
    [[nodiscard]] Vector3 Vec3(std::string_view key, Vector3 fallback) const;
    [[nodiscard]] Color Colour(std::string_view key, Color fallback) const;
    [[nodiscard]] Rect Rectangle(std::string_view key, Rect fallback) const;
    [[nodiscard]] RectOffset Offsets(std::string_view key, RectOffset fallback) const;

    template <class E>
    [[nodiscard]] E Enum(std::string_view key, EnumNames<E> names, E fallback) const {
        if (!Has(key)) {
            return fallback;
        }
        const std::string name = String(key);
        for (const auto& [text, value] : names) {
            if (text == name) {
                return value;
            }
        }
        throw TemplateError(Describe(key) + ": unknown value \"" + name + "\"");
    }

    // None for an absent key; throws when the path names no node.
    [[nodiscard]] Ref<Node> NodeAt(std::string_view key) const;

    // The T on the node at the path; none for an absent key; throws when the node has no T.
    template <class T>
    [[nodiscard]] Ref<T> ComponentAt(std::string_view key) const {
        const Ref<Node> target = NodeAt(key);
        if (!target) {
            return {};
        }
        auto component = target->GetComponent<T>();
        if (!component) {
            throw TemplateError(Describe(key) + ": the node has no such component");
        }
        return component;
    }

    // None for an absent key; throws when the picture or the sprite does not exist.
    [[nodiscard]] Ref<Sprite> SpriteAt(std::string_view key) const;
    [[nodiscard]] Ref<Texture> TextureAt(std::string_view key) const;
    // Empty for an absent key; throws when an entry is not a sprite that exists.
    [[nodiscard]] std::vector<Ref<Sprite>> SpritesAt(std::string_view key) const;
    // None for an absent key.
    [[nodiscard]] Ref<Material> MaterialAt(std::string_view key) const;

    // The whole property object, for components that read structures of their own.
    [[nodiscard]] const nlohmann::json& values() const noexcept { return values_; }
    [[nodiscard]] const Ref<Node>& root() const noexcept { return root_; }

private:
    // The value of a present, non-null key; nullptr otherwise.
    [[nodiscard]] const nlohmann::json* Find(std::string_view key) const;
    [[nodiscard]] static Ref<Sprite> SpriteFrom(const nlohmann::json& value, std::string_view key);
    [[nodiscard]] static std::string Describe(std::string_view key);

    const nlohmann::json& values_;
    Ref<Node> root_;
};

} // namespace plat::ui
