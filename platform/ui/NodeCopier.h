#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/CopyContext.h"

#include <vector>

namespace plat::ui {

// Copies a live node and everything below it: names, active flags, transforms and every component of a
// registered type (an unregistered one is logged as an error and left out), settings copied by the
// type's CopyProperties. References into the original tree point into the copy; others are kept. The
// creation callbacks of the copy run before Copy returns, after the whole copy exists.
class NodeCopier {
public:
    // The copy's root, named exactly like the original, under parent keeping the original's local
    // placement, or a scene root without a parent. Empty for an empty or destroyed original.
    [[nodiscard]] static Ref<Node> Copy(const Ref<Node>& original, const Ref<Node>& parent = {});

private:
    struct PendingCopy {
        Ref<Component> copy;
        Ref<Component> source;
        const ComponentRegistry::Entry* entry;
    };

    static Ref<Node> CopyNode(const Node& original, const Ref<Node>& parent, CopyContext& context,
                              std::vector<PendingCopy>& copies);
};

} // namespace plat::ui
