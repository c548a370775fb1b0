#pragma once

#include "platform/ui/UIKind.h"

#include <string>
#include <vector>

namespace bingo::tools {

// One field of a generated binder: the member, the node it binds (by "/" path from the binder's root), the
// node's kind, and the handler it wires (empty for none).
struct BoundField {
    std::string member;
    std::string path;
    plat::ui::UIKind kind = plat::ui::UIKind::Transform;
    std::string handler;

    friend bool operator==(const BoundField&, const BoundField&) = default;
};

// The `<Item>_IC` binder of a MultiItem node, nested in its tree's base: `self` and the item's fields,
// whose paths are relative to the item root at `path` (from the tree's root).
struct ItemBinder {
    std::string className;
    std::string path;
    std::vector<BoundField> fields;

    friend bool operator==(const ItemBinder&, const ItemBinder&) = default;
};

// One bound tree of a template (the template itself, or a sub-panel marked UIRoot) and its
// `<Root>Ctrl_Base`, with the fields in depth-first pre-order.
struct BindingTree {
    std::string className;
    // Path of the tree's root from the template's root; empty for the template itself.
    std::string rootPath;
    std::vector<BoundField> fields;
    std::vector<ItemBinder> items;

    friend bool operator==(const BindingTree&, const BindingTree&) = default;
};

// The bound trees of one template, the template's own first.
struct TemplateBindings {
    std::string templateName;
    std::vector<BindingTree> trees;

    friend bool operator==(const TemplateBindings&, const TemplateBindings&) = default;
};

} // namespace bingo::tools
