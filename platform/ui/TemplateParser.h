#pragma once

#include "platform/ui/TemplateNode.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace plat::ui {

// Reads the JSON form of a template (see docs/templates.md): one object per node with the keys "name",
// "active", "rect", "position", "rotation", "scale", "marker", "components" and "children", all optional
// but the name of a child. The root is named after the template; a root "name" that differs is refused.
// Any other key, a value of the wrong form, or objects and lists nested more than 64 deep throw
// TemplateError (naming the node's path where there is one).
class TemplateParser {
public:
    [[nodiscard]] static TemplateNode Parse(std::string_view text, std::string_view templateName);

private:
    [[nodiscard]] static TemplateNode ReadNode(const nlohmann::json& json, const std::string& path);
    [[nodiscard]] static RectLayout ReadRect(const nlohmann::json& json, const std::string& path);
    [[nodiscard]] static BindingMarker ReadMarker(const nlohmann::json& json, const std::string& path);
    [[nodiscard]] static std::string ReadMarkerName(const nlohmann::json& json, const char* key,
                                                    const std::string& path);
    [[nodiscard]] static ComponentSpec ReadComponent(const nlohmann::json& json, const std::string& path);
};

} // namespace plat::ui
