#pragma once

#include "platform/ui/TemplateNode.h"
#include "tools/binding_gen/BindingTree.h"

#include <string>
#include <string_view>

namespace bingo::tools {

// Reads the binding markers of a template into its bound trees. Naming: a base field is "_" and the node's
// name lower-first, an item field the name lower-first, a handler "On", the name upper-first and "Click"
// (Button), "ValueChanged" (Slider, ScrollRect) or "EndEdit" (InputField); a marker's "field" and "function"
// replace the member and handler names. Throws BindingGenError for markers that give no compilable binder.
class BindingCollector {
public:
    [[nodiscard]] static TemplateBindings Collect(const plat::ui::TemplateNode& root);

    // The suffix of the handler of a kind; empty for kinds without handlers.
    [[nodiscard]] static std::string_view HandlerSuffix(plat::ui::UIKind kind);

private:
    explicit BindingCollector(TemplateBindings& result) : result_(result) {}

    void CollectTree(const plat::ui::TemplateNode& treeRoot, const std::string& rootPath);
    void Visit(const plat::ui::TemplateNode& node, const std::string& path, const std::string& rootPath,
               BindingTree& tree);
    void CollectItem(const plat::ui::TemplateNode& itemRoot, const std::string& pathFromTree,
                     BindingTree& tree);
    void VisitItem(const plat::ui::TemplateNode& node, const std::string& path, const std::string& itemPath,
                   ItemBinder& item, BindingTree& tree);

    [[nodiscard]] static BoundField MakeField(const plat::ui::TemplateNode& node, const std::string& path,
                                              bool inItem);

    TemplateBindings& result_;
};

} // namespace bingo::tools
