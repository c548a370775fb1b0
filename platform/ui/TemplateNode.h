#pragma once

#include "platform/core/Vector3.h"
#include "platform/ui/BindingMarker.h"
#include "platform/ui/ComponentSpec.h"
#include "platform/ui/RectLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace plat::ui {

// One node of a template as read from its file.
struct TemplateNode {
    std::string name;
    bool active = true;
    // UI nodes are laid out by their rect transform; other nodes are placed by position.
    std::optional<RectLayout> rect;
    Vector3 position;
    // Euler angles in degrees.
    Vector3 rotation;
    Vector3 scale = Vector3::one();
    std::optional<BindingMarker> marker;
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;
};

} // namespace plat::ui
