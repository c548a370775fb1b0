#pragma once

#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/TemplateNode.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::ui {

// A packaged scene-object template ("<path>.template.json", see docs/templates.md), read once and copied
// any number of times. Load it with Resources::Load<Template>("Prefabs/UIPrefabs/QuitUI").
class Template final : public Object {
public:
    static constexpr const char* kExtension = ".template.json";

    Template(std::string name, TemplateNode root);

    // Throws TemplateError for text that is not a template.
    [[nodiscard]] static std::shared_ptr<Template> FromJson(std::string_view text, std::string name);
    // The template stored at the path without extension; empty when there is none, and when it is
    // malformed (logged as an error).
    [[nodiscard]] static std::vector<std::shared_ptr<Template>>
    LoadPackaged(const std::filesystem::path& stem);

    [[nodiscard]] const TemplateNode& root() const noexcept { return root_; }

    // A new copy named like the template, under parent or as a scene root; its creation callbacks have
    // run when it is returned. None (and an error logged) when a property cannot be read.
    [[nodiscard]] Ref<Node> Instantiate(const Ref<Node>& parent = {}) const;

private:
    TemplateNode root_;
};

} // namespace plat::ui
