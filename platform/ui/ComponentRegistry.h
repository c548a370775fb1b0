#pragma once

#include "platform/core/Component.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace plat::ui {

// The component types that templates and node copies can carry, by name. A registered type is made with
// its default constructor and may declare, as public members of its own:
//
//     void ReadProperties(const TemplateProperties& properties);
//         reads the component's "properties" object of a template; runs after every node and component of
//         the copy exists (so references by path resolve) and before any creation callback (Awake);
//     void CopyProperties(const T& source, const CopyContext& context);
//         copies a live component's settings into a new copy; CopyContext::Map turns references into the
//         original tree into references into the copy.
//
// A type without ReadProperties ignores its template properties; one without CopyProperties is copied
// as a freshly made component. Derived widgets call their base's versions first. Register each type once
// at start-up, before templates that name it are copied, e.g.
//
//     ComponentRegistry::Register<QuitUICtrl>("QuitUICtrl");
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

    // The entry Register<T> adds.
    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T>
    [[nodiscard]] static Entry MakeEntry(std::string name) {
        Entry entry{
            std::move(name), std::type_index(typeid(T)), [] { return std::make_shared<T>(); }, {}, {}};
        if constexpr (requires(T & component, const TemplateProperties& properties) {
                          component.ReadProperties(properties);
                      }) {
            entry.read = [](Component& component, const TemplateProperties& properties) {
                static_cast<T&>(component).ReadProperties(properties);
            };
        }
        if constexpr (requires(T & component, const T& source, const CopyContext& context) {
                          component.CopyProperties(source, context);
                      }) {
            entry.copy = [](Component& component, const Component& source, const CopyContext& context) {
                static_cast<T&>(component).CopyProperties(static_cast<const T&>(source), context);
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
