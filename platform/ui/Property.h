#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/io/Sprite.h"
#include "platform/io/Texture.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/Material.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TemplateProperties.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat::ui {

namespace property_detail {

template <class>
inline constexpr bool kUnsupported = false;

// The object type a Ref<T> refers to; void for other types.
template <class T>
struct RefTarget {
    using Type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using Type = T;
};

// A value that is not an enumeration (those are read by their names).
template <class T>
concept PlainValue = std::is_object_v<T> && !std::is_enum_v<T>;

template <class T>
concept Enumeration = std::is_enum_v<T>;

// A value that can be kept in a range.
template <class T>
concept Number = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

} // namespace property_detail

// The template properties of a component type, declared once beside its members. The component registry
// reads a template's values and copies a live component's values from this one list:
//
//     static constexpr auto Properties() {
//         return std::tuple{Property("alpha", &CanvasGroup::alpha_).Clamped(0.0F, 1.0F),
//                           Property("interactable", &CanvasGroup::interactable_)};
//     }
//
// A property is kept in a member; in a member of a member (Property("cellSize", &GridLayoutGroup::settings_,
// &GridLayoutGroup::Settings::cellSize)); or in a member written through one of the type's setters when
// writing it has effects (Property("group", &Toggle::group_, &Toggle::SetGroup)). Enumerations are read by
// the names they are given (Property("type", &Image::type_, kTypeNames)). A derived type's list starts
// with its base's: std::tuple_cat(Graphic::Properties(), std::tuple{...}).
//
// Value types, read as TemplateProperties reads them: bool, int, float, std::string, Vector2, Vector3,
// Color, Rect, RectOffset, enumerations, Ref<Node> and Ref<T> of a component type (paths), Ref<Sprite>,
// std::vector<Ref<Sprite>>, Ref<Texture> and Ref<Material>. A key the template does not hold leaves the
// value as the new component has it. A copy maps references to nodes and components into the copy
// (CopyContext::Map) and shares the rest (sprites, textures, materials).
template <class Owner, class Value, class Access>
class ComponentProperty {
public:
    using Names = TemplateProperties::EnumNames<Value>;

    constexpr ComponentProperty(std::string_view key, Access access, Names names = {})
        : key_(key), access_(access), names_(names) {}

    [[nodiscard]] constexpr std::string_view key() const noexcept { return key_; }

    // Reads and copies keep the value in [low, high].
    [[nodiscard]] constexpr ComponentProperty
    Clamped(Value low, Value high) const requires property_detail::Number<Value> {
        ComponentProperty bounded = *this;
        bounded.range_ = {low, high};
        return bounded;
    }
    [[nodiscard]] constexpr ComponentProperty
    AtLeast(Value low) const requires property_detail::Number<Value> {
        return Clamped(low, std::numeric_limits<Value>::max());
    }

    void Read(Owner& owner, const TemplateProperties& properties) const {
        if (properties.Has(key_)) {
            access_.Set(owner, Bounded(ReadValue(properties, access_.Get(owner))));
        }
    }

    void Copy(Owner& copy, const Owner& source, const CopyContext& context) const {
        access_.Set(copy, Bounded(Mapped(access_.Get(source), context)));
    }

private:
    using Target = typename property_detail::RefTarget<Value>::Type;
    static constexpr bool kBounded = property_detail::Number<Value>;

    struct NoRange {};
    struct Range {
        Value low;
        Value high;
    };

    [[nodiscard]] Value ReadValue(const TemplateProperties& properties, const Value& current) const {
        if constexpr (std::same_as<Value, bool>) {
            return properties.Bool(key_, current);
        } else if constexpr (std::same_as<Value, int>) {
            return properties.Int(key_, current);
        } else if constexpr (std::same_as<Value, float>) {
            return properties.Float(key_, current);
        } else if constexpr (std::same_as<Value, std::string>) {
            return properties.String(key_, current);
        } else if constexpr (std::same_as<Value, Vector2>) {
            return properties.Vec2(key_, current);
        } else if constexpr (std::same_as<Value, Vector3>) {
            return properties.Vec3(key_, current);
        } else if constexpr (std::same_as<Value, Color>) {
            return properties.Colour(key_, current);
        } else if constexpr (std::same_as<Value, Rect>) {
            return properties.Rectangle(key_, current);
        } else if constexpr (std::same_as<Value, RectOffset>) {
            return properties.Offsets(key_, current);
        } else if constexpr (std::is_enum_v<Value>) {
            return properties.Enum<Value>(key_, names_, current);
        } else if constexpr (std::same_as<Value, Ref<Node>>) {
            return properties.NodeAt(key_);
        } else if constexpr (std::same_as<Value, Ref<Sprite>>) {
            return properties.SpriteAt(key_);
        } else if constexpr (std::same_as<Value, std::vector<Ref<Sprite>>>) {
            return properties.SpritesAt(key_);
        } else if constexpr (std::same_as<Value, Ref<Texture>>) {
            return properties.TextureAt(key_);
        } else if constexpr (std::same_as<Value, Ref<Material>>) {
            return properties.MaterialAt(key_);
        } else if constexpr (std::derived_from<Target, Component>) {
            return properties.ComponentAt<Target>(key_);
        } else {
            static_assert(property_detail::kUnsupported<Value>, "no template form for this property type");
        }
    }

    [[nodiscard]] static Value Mapped(const Value& value, const CopyContext& context) {
        if constexpr (std::derived_from<Target, Node> || std::derived_from<Target, Component>) {
            return context.Map(value);
        } else {
            return value;
        }
    }

    [[nodiscard]] Value Bounded(Value value) const {
        if constexpr (kBounded) {
            return std::clamp(value, range_.low, range_.high);
        } else {
            return value;
        }
    }

    std::string_view key_;
    Access access_;
    Names names_;
    std::conditional_t<kBounded, Range, NoRange> range_ = DefaultRange();

    [[nodiscard]] static constexpr auto DefaultRange() {
        if constexpr (kBounded) {
            return Range{std::numeric_limits<Value>::lowest(), std::numeric_limits<Value>::max()};
        } else {
            return NoRange{};
        }
    }
};

namespace property_access {

template <class Owner, class Value>
struct Member {
    Value Owner::*member;

    [[nodiscard]] constexpr const Value& Get(const Owner& owner) const { return owner.*member; }
    constexpr void Set(Owner& owner, Value value) const { owner.*member = std::move(value); }
};

template <class Owner, class Outer, class Value>
struct Nested {
    Outer Owner::*outer;
    Value Outer::*member;

    [[nodiscard]] constexpr const Value& Get(const Owner& owner) const { return (owner.*outer).*member; }
    constexpr void Set(Owner& owner, Value value) const { (owner.*outer).*member = std::move(value); }
};

template <class Owner, class Value, class Setter>
struct Through {
    Value Owner::*member;
    Setter setter;

    [[nodiscard]] constexpr const Value& Get(const Owner& owner) const { return owner.*member; }
    void Set(Owner& owner, Value value) const { std::invoke(setter, owner, std::move(value)); }
};

} // namespace property_access

// A property kept in a member.
template <class Owner, property_detail::PlainValue Value>
[[nodiscard]] constexpr auto Property(std::string_view key, Value Owner::*member) {
    using Access = property_access::Member<Owner, Value>;
    return ComponentProperty<Owner, Value, Access>(key, Access{member});
}

template <class Owner, property_detail::Enumeration Value>
[[nodiscard]] constexpr auto Property(std::string_view key, Value Owner::*member,
                                      std::type_identity_t<TemplateProperties::EnumNames<Value>> names) {
    using Access = property_access::Member<Owner, Value>;
    return ComponentProperty<Owner, Value, Access>(key, Access{member}, names);
}

// A property kept in a member of a member.
template <class Owner, class Outer, property_detail::PlainValue Value>
[[nodiscard]] constexpr auto Property(std::string_view key, Outer Owner::*outer, Value Outer::*member) {
    using Access = property_access::Nested<Owner, Outer, Value>;
    return ComponentProperty<Owner, Value, Access>(key, Access{outer, member});
}

template <class Owner, class Outer, property_detail::Enumeration Value>
[[nodiscard]] constexpr auto Property(std::string_view key, Outer Owner::*outer, Value Outer::*member,
                                      std::type_identity_t<TemplateProperties::EnumNames<Value>> names) {
    using Access = property_access::Nested<Owner, Outer, Value>;
    return ComponentProperty<Owner, Value, Access>(key, Access{outer, member}, names);
}

// A property kept in a member and written through a setter of the type.
template <class Owner, property_detail::PlainValue Value, class Setter>
requires std::is_member_function_pointer_v<Setter>
[[nodiscard]] constexpr auto Property(std::string_view key, Value Owner::*member, Setter setter) {
    using Access = property_access::Through<Owner, Value, Setter>;
    return ComponentProperty<Owner, Value, Access>(key, Access{member, setter});
}

} // namespace plat::ui
