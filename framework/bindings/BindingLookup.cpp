/*
 * Finds nodes by path for the binders and writes an error naming both path and root when a node or
 * its widget is missing.
 */
#include "framework/bindings/BindingLookup.h"

#include "platform/core/Console.h"

#include <string>

namespace bingo {
namespace {

std::string RootName(const plat::Ref<plat::Node>& root) {
    return root ? root->name() : std::string("(none)");
}

} // namespace

plat::Ref<plat::Node> BindingLookup::FindNode(const plat::Ref<plat::Node>& root, std::string_view path) {
    // A missing root is not searched; it takes the same error path as a missing child and is
    // reported as "(none)".
    plat::Ref<plat::Node> found = root ? root->Find(path) : plat::Ref<plat::Node>{};
    if (!found) {
        plat::Console::Error("Binding: no node \"" + std::string(path) + "\" under \"" + RootName(root) +
                             "\"");
    }
    return found;
}

void BindingLookup::ReportMissingWidget(const plat::Ref<plat::Node>& root, std::string_view path) {
    plat::Console::Error("Binding: the node \"" + std::string(path) + "\" under \"" + RootName(root) +
                         "\" lacks its widget");
}

} // namespace bingo
