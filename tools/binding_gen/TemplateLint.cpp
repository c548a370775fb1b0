/*
 * Compares a template as it is now with the bindings compiled from it earlier, and collects what
 * no longer fits as findings instead of throwing. The component check covers every node, bound or
 * not. The binding check then resolves each stored path from the template's root, joining tree,
 * item and field paths on the way.
 */
#include "tools/binding_gen/TemplateLint.h"

#include "platform/ui/ComponentRegistry.h"

#include <algorithm>
#include <string_view>

namespace bingo::tools {
namespace {

using plat::ui::TemplateNode;
using plat::ui::UIKind;

std::string Join(const std::string& path, const std::string& name) {
    if (path.empty()) {
        return name;
    }
    // An empty name adds no trailing slash: "Panel" and "" give "Panel".
    return name.empty() ? path : path + "/" + name;
}

// The first child of each name along the path, as Node::Find takes it.
const TemplateNode* FindByPath(const TemplateNode& root, std::string_view path) {
    const TemplateNode* node = &root;
    // An empty path yields the root itself. There is no backtracking: with two children "A" of
    // which only the second holds "B", "A/B" gives null.
    while (!path.empty() && node != nullptr) {
        const auto separator = path.find('/');
        const std::string_view name = path.substr(0, separator);
        const auto child =
            std::ranges::find_if(node->children, [&](const TemplateNode& each) { return each.name == name; });
        node = child == node->children.end() ? nullptr : &*child;
        // The last step needs its own case: npos + 1 wraps to 0, and the same name would be
        // searched again one level down.
        path = separator == std::string_view::npos ? std::string_view{} : path.substr(separator + 1);
    }
    return node;
}

// These kinds bind the node itself, so CheckFields asks for no component on it.
bool BindsNode(UIKind kind) {
    return kind == UIKind::Transform || kind == UIKind::MultiItem || kind == UIKind::UIRoot;
}

void CheckComponentsUnder(const TemplateNode& node, const std::string& templateName, const std::string& path,
                          std::vector<LintFinding>& findings) {
    for (const plat::ui::ComponentSpec& component : node.components) {
        if (plat::ui::ComponentRegistry::Find(component.type) == nullptr) {
            findings.push_back(
                {templateName, path, "component type \"" + component.type + "\" is not registered"});
        }
    }
    for (const TemplateNode& child : node.children) {
        CheckComponentsUnder(child, templateName, Join(path, child.name), findings);
    }
}

void CheckFields(const TemplateNode& root, const std::string& templateName, const std::string& basePath,
                 const std::string& owner, const std::vector<BoundField>& fields,
                 std::vector<LintFinding>& findings) {
    for (const BoundField& field : fields) {
        // For a tree at "Panel", an item at "List/Row" and a field "Icon", basePath is
        // "Panel/List/Row" and the path "Panel/List/Row/Icon".
        const std::string path = Join(basePath, field.path);
        const TemplateNode* node = FindByPath(root, path);
        if (node == nullptr) {
            findings.push_back(
                {templateName, path, owner + "::" + field.member + " binds a path that does not resolve"});
            continue;
        }
        // A component matches only if its type is spelled exactly like the kind's name.
        const std::string widget(plat::ui::ToString(field.kind));
        if (!BindsNode(field.kind) &&
            std::ranges::none_of(node->components,
                                 [&](const plat::ui::ComponentSpec& c) { return c.type == widget; })) {
            findings.push_back({templateName, path, owner + "::" + field.member + " needs a " + widget});
        }
    }
}

} // namespace

std::vector<LintFinding> TemplateLint::CheckComponents(const TemplateNode& root) {
    std::vector<LintFinding> findings;
    CheckComponentsUnder(root, root.name, {}, findings);
    return findings;
}

std::vector<LintFinding> TemplateLint::Check(const TemplateNode& root, const TemplateBindings& bindings) {
    std::vector<LintFinding> findings = CheckComponents(root);
    for (const BindingTree& tree : bindings.trees) {
        // A lost tree root gives one finding, and its fields and items are skipped, as each of
        // them would fail for the same reason.
        if (!tree.rootPath.empty() && FindByPath(root, tree.rootPath) == nullptr) {
            findings.push_back(
                {root.name, tree.rootPath, tree.className + " binds a root that does not resolve"});
            continue;
        }
        CheckFields(root, root.name, tree.rootPath, tree.className, tree.fields, findings);
        // An item's own root is not checked here. The collector also records it as a MultiItem
        // field of the enclosing tree or item, and that field reports it when it is gone.
        for (const ItemBinder& item : tree.items) {
            CheckFields(root, root.name, Join(tree.rootPath, item.path),
                        tree.className + "::" + item.className, item.fields, findings);
        }
    }
    return findings;
}

} // namespace bingo::tools
