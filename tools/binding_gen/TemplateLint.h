#pragma once

#include "platform/ui/TemplateNode.h"
#include "tools/binding_gen/BindingTree.h"

#include <string>
#include <vector>

namespace bingo::tools {

// One fault of a template: where ("/" path from its root, empty for the root) and what.
struct LintFinding {
    std::string templateName;
    std::string path;
    std::string problem;

    friend bool operator==(const LintFinding&, const LintFinding&) = default;
};

// Checks a template against the component registry and against the bindings compiled for it: every
// component type must be registered, every bound path must name a node, and a bound widget's node must
// carry that widget.
class TemplateLint {
public:
    [[nodiscard]] static std::vector<LintFinding> Check(const plat::ui::TemplateNode& root,
                                                        const TemplateBindings& bindings);
    // Only the component registry check (for a template nothing is compiled from).
    [[nodiscard]] static std::vector<LintFinding> CheckComponents(const plat::ui::TemplateNode& root);
};

} // namespace bingo::tools
