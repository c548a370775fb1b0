#pragma once

#include "tools/binding_gen/BindingTree.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::tools {

// The bound trees the generator compiled for a template, as JSON ("<Template>.bindings.json" beside the
// generated sources), so the template lint can check the compiled paths against the templates as they
// are now. Read throws BindingGenError for text that is not a manifest.
class BindingManifest {
public:
    static constexpr const char* kExtension = ".bindings.json";

    [[nodiscard]] static std::string ToJson(const TemplateBindings& bindings);
    [[nodiscard]] static TemplateBindings FromJson(std::string_view text);
    // Every manifest in the folder, by template name.
    [[nodiscard]] static std::vector<TemplateBindings> ReadFolder(const std::filesystem::path& folder);
};

} // namespace bingo::tools
