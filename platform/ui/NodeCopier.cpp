/*
 * Copies a node tree in two passes. CopyNode first builds nodes and components with default
 * settings, recording each original and its copy in the CopyContext; Copy then fills in the
 * settings. By then the context is complete, so a reference to a node further down or across the
 * tree can be mapped too.
 */
#include "platform/ui/NodeCopier.h"

#include "platform/core/AwakeBatch.h"
#include "platform/core/Console.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

#include <typeindex>

namespace plat::ui {

Ref<Node> NodeCopier::Copy(const Ref<Node>& original, const Ref<Node>& parent) {
    if (!original) {
        return {};
    }
    // Lives until Copy returns, so the creation callbacks wait until the settings are in place.
    const AwakeBatch batch;
    CopyContext context;
    std::vector<PendingCopy> copies;
    Ref<Node> copy = CopyNode(*original, parent, context, copies);
    for (const PendingCopy& pending : copies) {
        // A type registered without a copy function keeps the settings it was created with.
        if (pending.entry->copy) {
            pending.entry->copy(*pending.copy, *pending.source, context);
        }
    }
    return copy;
}

Ref<Node> NodeCopier::CopyNode(const Node& original, const Ref<Node>& parent, CopyContext& context,
                               std::vector<PendingCopy>& copies) {
    Ref<Node> node = World::Instance().CreateNode(original.name(), parent);
    context.Add(original, node.shared());
    node->SetActive(original.activeSelf());
    node->SetLocalPosition(original.localPosition());
    node->SetLocalEulerAngles(original.localEulerAngles());
    node->SetLocalScale(original.localScale());
    for (const auto& component : original.GetComponents<Component>()) {
        // typeid on a reference to the base yields the concrete type, which is the registry's key.
        const Component& originalComponent = *component;
        const auto* entry = ComponentRegistry::Find(std::type_index(typeid(originalComponent)));
        if (entry == nullptr) {
            Console::Error("Copy of '" + original.name() + "': the component type " +
                           DemangledName(typeid(originalComponent)) + " is not registered; left out");
            continue;
        }
        auto made = entry->create();
        made->SetEnabled(component->enabled());
        node->AddComponent(made);
        context.Add(*component, made);
        // The move comes last because the lines above still use made.
        copies.push_back({Ref<Component>(std::move(made)), component, entry});
    }
    for (int index = 0; index < original.childCount(); ++index) {
        static_cast<void>(CopyNode(*original.GetChild(index), node, context, copies));
    }
    return node;
}

} // namespace plat::ui
