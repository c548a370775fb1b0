/*
 * Maps component names to their entries and component types to their names, so that an entry can
 * be found either way. The single registry is built on first use with the platform's widgets
 * already in it, and Add puts further types through the same checks. A lookup by type goes on to a
 * lookup by name, so entries are stored once, in the name map.
 */
#include "platform/ui/ComponentRegistry.h"

#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/TrailRenderer.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace plat::ui {
namespace {

// The two maps mirror each other: one name per type and one type per name. The transparent
// std::less<> lets byName be searched with a string_view without making a string.
struct Registry {
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOfType;
};

// Repeating a pair of name and type already present is allowed and keeps the first entry. A name
// held by another type, or a type held under another name, throws before either map is changed.
void Insert(Registry& registry, ComponentRegistry::Entry entry) {
    const auto byName = registry.byName.find(entry.name);
    if (byName != registry.byName.end() && byName->second.type == entry.type) {
        return;
    }
    if (byName != registry.byName.end()) {
        throw std::logic_error("ComponentRegistry: \"" + entry.name + "\" is registered for another type");
    }
    if (const auto byType = registry.nameOfType.find(entry.type); byType != registry.nameOfType.end()) {
        throw std::logic_error("ComponentRegistry: the type of \"" + entry.name + "\" is registered as \"" +
                               byType->second + "\"");
    }
    registry.nameOfType.emplace(entry.type, entry.name);
    // The key is a copy of its own, since entry is moved from in the same call.
    std::string name = entry.name;
    registry.byName.emplace(std::move(name), std::move(entry));
}

// The registry starts with the platform's widgets.
Registry MakeRegistry() {
    Registry registry;
    Insert(registry, ComponentRegistry::MakeEntry<RectTransform>("RectTransform"));
    Insert(registry, ComponentRegistry::MakeEntry<Canvas>("Canvas"));
    Insert(registry, ComponentRegistry::MakeEntry<Camera>("Camera"));
    Insert(registry, ComponentRegistry::MakeEntry<CanvasGroup>("CanvasGroup"));
    Insert(registry, ComponentRegistry::MakeEntry<Image>("Image"));
    Insert(registry, ComponentRegistry::MakeEntry<RawImage>("RawImage"));
    Insert(registry, ComponentRegistry::MakeEntry<Text>("Text"));
    Insert(registry, ComponentRegistry::MakeEntry<Button>("Button"));
    Insert(registry, ComponentRegistry::MakeEntry<Toggle>("Toggle"));
    Insert(registry, ComponentRegistry::MakeEntry<ToggleGroup>("ToggleGroup"));
    Insert(registry, ComponentRegistry::MakeEntry<Slider>("Slider"));
    Insert(registry, ComponentRegistry::MakeEntry<InputField>("InputField"));
    Insert(registry, ComponentRegistry::MakeEntry<ScrollRect>("ScrollRect"));
    Insert(registry, ComponentRegistry::MakeEntry<GridLayoutGroup>("GridLayoutGroup"));
    Insert(registry, ComponentRegistry::MakeEntry<TrailRenderer>("TrailRenderer"));
    return registry;
}

// A function-local static is built at the first call, so even a registration made during static
// initialisation finds the widgets in place.
Registry& Storage() {
    static Registry registry = MakeRegistry();
    return registry;
}

} // namespace

// The pointer stays valid while more types are added: std::map does not move its elements, and
// nothing here removes one.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    const auto& registry = Storage();
    const auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : &found->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    const auto& registry = Storage();
    const auto name = registry.nameOfType.find(type);
    return name == registry.nameOfType.end() ? nullptr : Find(name->second);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    // Names come out sorted, as std::map iterates by key.
    for (const auto& [name, entry] : Storage().byName) {
        names.push_back(name);
    }
    return names;
}

void ComponentRegistry::Add(Entry entry) {
    Insert(Storage(), std::move(entry));
}

} // namespace plat::ui
