/*
 * Walks a template's nodes depth-first and turns the marked ones into fields, grouped by the class
 * that will hold them. A UIRoot marker met outside an item opens a further tree, and a MultiItem
 * marker opens an item binder, so a field's path is always relative to the root of its own group.
 * Each name is checked for form as it is made. Clashes between names are checked in Collect once
 * the whole walk is done, and any failure throws, so no partial result is returned.
 */
#include "tools/binding_gen/BindingCollector.h"

#include "tools/binding_gen/BindingGenError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace bingo::tools {
namespace {

using plat::ui::TemplateNode;
using plat::ui::UIKind;

constexpr std::string_view kBaseSuffix = "Ctrl_Base";
constexpr std::string_view kItemSuffix = "_IC";
constexpr std::string_view kSelfMember = "self";
// The base's own virtual slots, which a renamed handler must not take over.
constexpr std::array<std::string_view, 2> kBaseSlots{"FindObjs", "InitUIEvent"};

// An empty path stands for the root: "" and "List" give "List", without a leading slash.
std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
}

std::string WithFirst(std::string name, bool upper) {
    if (!name.empty()) {
        // The cast matters because toupper and tolower are undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        const auto first = static_cast<unsigned char>(name.front());
        name.front() = static_cast<char>(upper ? std::toupper(first) : std::tolower(first));
    }
    return name;
}

bool IsIdentifier(std::string_view name) {
    const auto isWordChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    };
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.front())) == 0 &&
           std::ranges::all_of(name, isWordChar);
}

void RequireIdentifier(const std::string& name, const std::string& path) {
    if (!IsIdentifier(name)) {
        throw BindingGenError("\"" + path + "\": \"" + name + "\" is not a C++ name");
    }
}

// MakeField throws for these kinds even when the marker asks for no handler.
bool HasWidget(UIKind kind) {
    return kind != UIKind::Scrollbar && kind != UIKind::Dropdown;
}

// Every member and handler of one class is unique, and none hides `self`.
void RequireUniqueMembers(const std::string& className, const std::vector<BoundField>& fields, bool item) {
    // Members and handlers share one set because they share one class scope: a member named like
    // another field's handler is a clash too.
    std::set<std::string> names;
    if (item) {
        names.emplace(kSelfMember);
    } else {
        names.insert(kBaseSlots.begin(), kBaseSlots.end());
    }
    for (const BoundField& field : fields) {
        for (const std::string& name : {field.member, field.handler}) {
            if (!name.empty() && !names.insert(name).second) {
                throw BindingGenError(className + ": the name \"" + name + "\" is bound twice (\"" +
                                      field.path + "\")");
            }
        }
    }
}

} // namespace

// The empty result is also MakeField's test for "no handler". A kind added here needs its event
// and delegate in BindingWriter too, where the fallbacks are onValueChanged and a delegate without
// arguments.
std::string_view BindingCollector::HandlerSuffix(UIKind kind) {
    switch (kind) {
    case UIKind::Button:
        return "Click";
    case UIKind::Slider:
    case UIKind::ScrollRect:
        return "ValueChanged";
    case UIKind::InputField:
        return "EndEdit";
    default:
        return {};
    }
}

TemplateBindings BindingCollector::Collect(const TemplateNode& root) {
    TemplateBindings result{root.name, {}};
    // The collector writes through a reference into result, so result must outlive it. The root's
    // own marker is not read, as the walk starts at its children.
    BindingCollector collector(result);
    collector.CollectTree(root, {});
    // Tree classes all land in one namespace, so two UIRoot nodes of the same name clash even at
    // different paths. Item classes are nested, so their names need to differ only within one
    // tree.
    std::set<std::string> classNames;
    for (const BindingTree& tree : result.trees) {
        if (!classNames.insert(tree.className).second) {
            throw BindingGenError(root.name + ": two bound trees make the class " + tree.className);
        }
        RequireUniqueMembers(tree.className, tree.fields, false);
        std::set<std::string> itemNames;
        for (const ItemBinder& item : tree.items) {
            if (!itemNames.insert(item.className).second) {
                throw BindingGenError(tree.className + ": two item binders are named " + item.className);
            }
            RequireUniqueMembers(tree.className + "::" + item.className, item.fields, true);
        }
    }
    return result;
}

void BindingCollector::CollectTree(const TemplateNode& treeRoot, const std::string& rootPath) {
    const std::string className = treeRoot.name + std::string(kBaseSuffix);
    RequireIdentifier(className, rootPath.empty() ? treeRoot.name : rootPath);
    // The tree's place is kept before its sub-panels are collected, so trees stay in pre-order.
    const auto index = result_.trees.size();
    result_.trees.push_back(BindingTree{className, rootPath, {}, {}});
    // The fields are gathered in a local copy and stored back by index, since a nested CollectTree
    // appends to result_.trees and may reallocate it. A reference held across the loop could
    // dangle.
    BindingTree tree = result_.trees[index];
    for (const TemplateNode& child : treeRoot.children) {
        Visit(child, child.name, rootPath, tree);
    }
    result_.trees[index] = std::move(tree);
}

void BindingCollector::Visit(const TemplateNode& node, const std::string& path, const std::string& rootPath,
                             BindingTree& tree) {
    if (node.marker) {
        // This comes before the kind is looked at, so a sub-panel or item root is also a field of
        // the enclosing tree, while the nodes below it go to the new group alone.
        tree.fields.push_back(MakeField(node, path, false));
        if (node.marker->kind == UIKind::UIRoot) {
            // The new root's path is counted from the template: a tree at "Main" with a sub-panel
            // at "Body/Shop" gives "Main/Body/Shop".
            CollectTree(node, Join(rootPath, path));
            return;
        }
        if (node.marker->kind == UIKind::MultiItem) {
            CollectItem(node, path, tree);
            return;
        }
    }
    // Reached for unmarked nodes and for markers of other kinds, so a marked node inside a marked
    // Button is still found.
    for (const TemplateNode& child : node.children) {
        Visit(child, Join(path, child.name), rootPath, tree);
    }
}

void BindingCollector::CollectItem(const TemplateNode& itemRoot, const std::string& pathFromTree,
                                   BindingTree& tree) {
    const std::string className = itemRoot.name + std::string(kItemSuffix);
    RequireIdentifier(className, pathFromTree);
    const auto index = tree.items.size();
    tree.items.push_back(ItemBinder{className, pathFromTree, {}});
    // A local copy for the same reason as in CollectTree: a nested item appends to tree.items
    // during the loop.
    ItemBinder item = tree.items[index];
    for (const TemplateNode& child : itemRoot.children) {
        VisitItem(child, child.name, pathFromTree, item, tree);
    }
    tree.items[index] = std::move(item);
}

// Two paths are carried: path starts at the item root and names the fields, itemPath leads from
// the tree's root to the item. A UIRoot marker in here opens no tree; the nodes below it stay
// fields of this item.
void BindingCollector::VisitItem(const TemplateNode& node, const std::string& path,
                                 const std::string& itemPath, ItemBinder& item, BindingTree& tree) {
    if (node.marker) {
        item.fields.push_back(MakeField(node, path, true));
        if (node.marker->kind == UIKind::MultiItem) {
            // Nested items are kept flat in the same tree: an item at "List/Row" holding another
            // at "Cells/Cell" adds one at "List/Row/Cells/Cell".
            CollectItem(node, Join(itemPath, path), tree);
            return;
        }
    }
    for (const TemplateNode& child : node.children) {
        VisitItem(child, Join(path, child.name), itemPath, item, tree);
    }
}

BoundField BindingCollector::MakeField(const TemplateNode& node, const std::string& path, bool inItem) {
    const plat::ui::BindingMarker& marker = *node.marker;
    if (!HasWidget(marker.kind)) {
        throw BindingGenError("\"" + path + "\": there is no widget of the kind " +
                              std::string(plat::ui::ToString(marker.kind)));
    }
    BoundField field;
    field.path = path;
    field.kind = marker.kind;
    // A node "StartBtn" gives "_startBtn" in a base and "startBtn" in an item. The prefix also
    // decides validity: "1st" passes as "_1st" in a base but throws in an item.
    field.member = !marker.fieldName.empty() ? marker.fieldName
                   : inItem                  ? WithFirst(node.name, false)
                                             : "_" + WithFirst(node.name, false);
    RequireIdentifier(field.member, path);
    const std::string_view suffix = HandlerSuffix(marker.kind);
    // Items get no handlers, whatever the marker says, and a handler name on a kind without a
    // suffix is ignored.
    if (!inItem && marker.isAddFunction && !suffix.empty()) {
        field.handler = !marker.handlerName.empty() ? marker.handlerName
                                                    : "On" + WithFirst(node.name, true) + std::string(suffix);
        RequireIdentifier(field.handler, path);
    }
    return field;
}

} // namespace bingo::tools
