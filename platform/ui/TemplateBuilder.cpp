/*
 * Builds a live copy in two passes: BuildNode creates the tree depth first and queues a read for
 * each component it made, then Build runs the queue in that order. The queue points into the
 * template and the registry, so both must stay in place until the reads are done.
 */
#include "platform/ui/TemplateBuilder.h"

#include "platform/core/AwakeBatch.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateProperties.h"

namespace plat::ui {

Ref<Node> TemplateBuilder::Build(const TemplateNode& root, const std::string& templateName,
                                 const Ref<Node>& parent) {
    // Declared first so that it ends last: on failure the half-built copy is already destroyed
    // when the batch closes.
    const AwakeBatch batch;
    std::vector<PendingRead> reads;
    const Ref<Node> copy = BuildNode(root, parent, "", templateName, reads);
    // Reads wait until the whole tree exists, so a property can refer to a node created later than
    // its own component.
    for (const PendingRead& read : reads) {
        if (!read.entry->read) {
            continue;
        }
        try {
            const TemplateProperties properties(read.described->properties, copy);
            read.entry->read(*read.component, properties);
        } catch (const std::exception& error) {
            // Destroying the root removes what was built before the error leaves, now naming the
            // node's path and the component type.
            World::Instance().DestroyImmediate(copy);
            throw TemplateError("node \"" + read.path + "\", " + read.described->type + ": " + error.what());
        }
    }
    return copy;
}

Ref<Node> TemplateBuilder::BuildNode(const TemplateNode& described, const Ref<Node>& parent,
                                     const std::string& path, const std::string& templateName,
                                     std::vector<PendingRead>& reads) {
    Ref<Node> node = World::Instance().CreateNode(described.name, parent);
    node->SetActive(described.active);
    node->SetLocalEulerAngles(described.rotation);
    node->SetLocalScale(described.scale);
    // Apply sets the local position through the layout, so the template's plain position is used
    // only for nodes without a rect.
    if (described.rect) {
        node->AddComponent<RectTransform>()->Apply(*described.rect);
    } else {
        node->SetLocalPosition(described.position);
    }
    for (const ComponentSpec& component : described.components) {
        const auto* entry = ComponentRegistry::Find(component.type);
        if (entry == nullptr) {
            Console::Error("Template '" + templateName + "', node \"" + path + "\": the component type \"" +
                           component.type + "\" is not registered; left out");
            continue;
        }
        auto made = entry->create();
        // Set before the component joins the node, so it is never attached in the wrong enabled
        // state.
        made->SetEnabled(component.enabled);
        node->AddComponent(made);
        reads.push_back({Ref<Component>(std::move(made)), entry, &component, path});
    }
    for (const TemplateNode& child : described.children) {
        // Paths leave out the root's name: the root is \"\", its child \"Panel\", and a child of
        // that \"Panel/Icon\".
        static_cast<void>(
            BuildNode(child, node, path.empty() ? child.name : path + "/" + child.name, templateName, reads));
    }
    return node;
}

} // namespace plat::ui
