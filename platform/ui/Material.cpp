/*
 * Stores float properties by name in a map whose transparent comparator finds a string_view
 * without building a string.
 */
#include "platform/ui/Material.h"

#include <utility>

namespace plat::ui {

Material::Material(std::string name) : Object(std::move(name)) {}

void Material::SetFloat(std::string_view property, float value) {
    if (auto found = floats_.find(property); found != floats_.end()) {
        found->second = value;
    } else {
        // Only the first set of a property builds a key string.
        floats_.emplace(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property) const {
    const auto found = floats_.find(property);
    // HasProperty tells an unset property from one set to 0.
    return found == floats_.end() ? 0.0F : found->second;
}

bool Material::HasProperty(std::string_view property) const {
    return floats_.contains(property);
}

} // namespace plat::ui
