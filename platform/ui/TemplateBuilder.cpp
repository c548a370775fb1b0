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
    const AwakeBatch batch;
    std::vector<PendingRead> reads;
    const Ref<Node> copy = BuildNode(root, parent, "", templateName, reads);
    for (const PendingRead& read : reads) {
        if (!read.entry->read) {
            continue;
        }
        try {
            const TemplateProperties properties(read.spec->properties, copy);
            read.entry->read(*read.component, properties);
        } catch (const std::exception& error) {
            World::Instance().DestroyImmediate(copy);
            throw TemplateError("node \"" + read.path + "\", " + read.spec->type + ": " + error.what());
        }
    }
    return copy;
}

Ref<Node> TemplateBuilder::BuildNode(const TemplateNode& spec, const Ref<Node>& parent,
                                     const std::string& path, const std::string& templateName,
                                     std::vector<PendingRead>& reads) {
    Ref<Node> node = World::Instance().CreateNode(spec.name, parent);
    node->SetActive(spec.active);
    node->SetLocalEulerAngles(spec.rotation);
    node->SetLocalScale(spec.scale);
    if (spec.rect) {
        node->AddComponent<RectTransform>()->Apply(*spec.rect);
    } else {
        node->SetLocalPosition(spec.position);
    }
    for (const ComponentSpec& component : spec.components) {
        const auto* entry = ComponentRegistry::Find(component.type);
        if (entry == nullptr) {
            Console::Error("Template '" + templateName + "', node \"" + path + "\": the component type \"" +
                           component.type + "\" is not registered; left out");
            continue;
        }
        auto made = entry->create();
        made->SetEnabled(component.enabled);
        node->AddComponent(made);
        reads.push_back({Ref<Component>(std::move(made)), entry, &component, path});
    }
    for (const TemplateNode& child : spec.children) {
        static_cast<void>(
            BuildNode(child, node, path.empty() ? child.name : path + "/" + child.name, templateName, reads));
    }
    return node;
}

} // namespace plat::ui
