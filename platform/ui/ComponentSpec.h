#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace plat::ui {

// One component of a template node: its registered type name and its properties, read by that type.
struct ComponentSpec {
    std::string type;
    bool enabled = true;
    nlohmann::json properties = nlohmann::json::object();
};

} // namespace plat::ui
