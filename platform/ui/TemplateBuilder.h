#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateNode.h"

#include <string>
#include <vector>

namespace plat::ui {

// Makes the live node tree a template describes. Inside one AwakeBatch it creates every node (with its
// rect transform), then every component by its registered type, then lets each component read its
// properties; the creation callbacks run when the batch ends, before Build returns, and see the whole
// copy. A component type that is not registered is logged as an error and left out.
class TemplateBuilder {
public:
    // The root of the copy, under parent (its local placement as the template says) or a scene root.
    // Throws TemplateError for a property the component cannot read; nothing of the copy is left then.
    [[nodiscard]] static Ref<Node> Build(const TemplateNode& root, const std::string& templateName,
                                         const Ref<Node>& parent);

private:
    struct PendingRead {
        Ref<Component> component;
        const ComponentRegistry::Entry* entry;
        const ComponentSpec* described;
        std::string path;
    };

    static Ref<Node> BuildNode(const TemplateNode& described, const Ref<Node>& parent,
                               const std::string& path, const std::string& templateName,
                               std::vector<PendingRead>& reads);
};

} // namespace plat::ui
