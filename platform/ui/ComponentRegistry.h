#pragma once

#include "platform/core/Component.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace plat::ui {

// The component types that templates and node copies can carry, by name. A registered type is made with
// its default constructor. A type with template properties lists them once, as a public member
//
//     static constexpr auto Properties();   // a std::tuple of Property(...), see Property.h
//
// and the registry reads a template's "properties" object and copies a live component's settings from
// that list. Properties that no list entry can hold (clip data, lists of records, references kept only in
// copies) are handled by hooks of the type's own, run after the list:
//
//     void ReadProperties(const TemplateProperties& properties);
//         reads the rest of the template's properties;
//     void CopyProperties(const T& source, const CopyContext& context);
//         copies the rest of a live component's settings; CopyContext::Map turns references into the
//         original tree into references into the copy.
//
// Reads run after every node and component of the copy exists (so references by path resolve) and before
// any creation callback (Awake). A type with neither ignores its template properties and is copied as a
// freshly made component. A derived type's list starts with its base's; its hooks call the base's first.
// Register each type once at start-up, before templates that name it are copied, under the name it gives
// itself (static constexpr const char* kTypeName = "QuitUICtrl";), in the registration function of its
// folder:
//
//     ComponentRegistry::Register<QuitUICtrl>();
//
// The platform's own widgets are registered under their class names (Image, Text, Button, ...).
// Main thread only.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<Component>()> create;
        std::function<void(Component&, const TemplateProperties&)> read;
        std::function<void(Component& copy, const Component& source, const CopyContext&)> copy;
    };

    // Registering a name again for the same type does nothing; for another type, or a type under a second
    // name, it throws std::logic_error.
    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T>
    static void Register(std::string name) { Add(MakeEntry<T>(std::move(name))); }
    // Register<T>(T::kTypeName).
    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T> && requires {
        std::string(T::kTypeName);
    }
    static void Register() { Register<T>(T::kTypeName); }

    // The entry Register<T> adds.
    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T>
    [[nodiscard]] static Entry MakeEntry(std::string name) {
        constexpr bool kListed = requires {
            T::Properties();
        };
        constexpr bool kReadHook = requires(T & component, const TemplateProperties& properties) {
            component.ReadProperties(properties);
        };
        constexpr bool kCopyHook = requires(T & component, const T& source, const CopyContext& context) {
            component.CopyProperties(source, context);
        };
        Entry entry{
            std::move(name), std::type_index(typeid(T)), [] { return std::make_shared<T>(); }, {}, {}};
        if constexpr (kListed || kReadHook) {
            entry.read = [](Component& component, const TemplateProperties& properties) {
                auto& typed = static_cast<T&>(component);
                if constexpr (kListed) {
                    std::apply([&](const auto&... property) { (property.Read(typed, properties), ...); },
                               T::Properties());
                }
                if constexpr (kReadHook) {
                    typed.ReadProperties(properties);
                }
            };
        }
        if constexpr (kListed || kCopyHook) {
            entry.copy = [](Component& component, const Component& source, const CopyContext& context) {
                auto& typed = static_cast<T&>(component);
                const auto& original = static_cast<const T&>(source);
                if constexpr (kListed) {
                    std::apply(
                        [&](const auto&... property) { (property.Copy(typed, original, context), ...); },
                        T::Properties());
                }
                if constexpr (kCopyHook) {
                    typed.CopyProperties(original, context);
                }
            };
        }
        return entry;
    }

    // None when the name or the type is not registered.
    [[nodiscard]] static const Entry* Find(std::string_view name);
    [[nodiscard]] static const Entry* Find(std::type_index type);
    // Every registered name, sorted.
    [[nodiscard]] static std::vector<std::string> Names();

private:
    static void Add(Entry entry);
};

} // namespace plat::ui
