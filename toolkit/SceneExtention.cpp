/*
 * Walks the children of a node and keeps small values attached to a node. DestroyChilds and
 * SetChilsActive are both actions run by OprationChilds, which sets the order and handles null
 * input. The open flag and the close callback go through AttachDataExtention under fixed keys, so
 * this class holds no state of its own.
 */
#include "toolkit/SceneExtention.h"

#include "framework/GuardedCall.h"
#include "platform/core/World.h"
#include "toolkit/AttachDataExtention.h"

#include <algorithm>

namespace bingo {

void SceneExtention::DestroyChilds(const plat::Ref<plat::Node>& go,
                                   const std::optional<std::vector<int>>& exceptIndex) {
    OprationChilds(go, [&exceptIndex](int index, const plat::Ref<plat::Node>& child) {
        // With four children and exceptIndex {0, 2}, the walk destroys 3 and then 1. A missing or
        // empty list keeps no child.
        const bool kept =
            exceptIndex && std::find(exceptIndex->begin(), exceptIndex->end(), index) != exceptIndex->end();
        if (!kept) {
            plat::World::Instance().Destroy(child);
        }
    });
}

void SceneExtention::SetChilsActive(const plat::Ref<plat::Node>& go, bool active) {
    OprationChilds(go, [active](int, const plat::Ref<plat::Node>& child) { child->SetActive(active); });
}

void SceneExtention::OprationChilds(const plat::Ref<plat::Node>& go, const ChildAction& action) {
    if (!go || !action) {
        return;
    }
    // Counting down keeps the lower indices valid when the action removes its own child; counting
    // up would skip the sibling that moves into the gap.
    for (int index = go->childCount() - 1; index >= 0; --index) {
        // The count is read again because an action may remove more than its own child: if the
        // call for index 4 leaves two children, 3 and 2 are skipped and the walk goes on at 1.
        if (index < go->childCount()) {
            action(index, go->GetChild(index));
        }
    }
}

plat::Ref<plat::Node> SceneExtention::GetLastChild(const plat::Ref<plat::Node>& go) {
    if (!go || go->childCount() == 0) {
        return {};
    }
    return go->GetChild(go->childCount() - 1);
}

void SceneExtention::SetUIIsOpen(const plat::Ref<plat::Node>& go, bool isOpen) {
    AttachDataExtention::AddData(go, kIsOpenKey, isOpen);
}

bool SceneExtention::GetUIIsOpen(const plat::Ref<plat::Node>& go) {
    return AttachDataExtention::GetData<bool>(go, kIsOpenKey);
}

void SceneExtention::SetCloseCallback(const plat::Ref<plat::Node>& go, CloseCallback callback) {
    AttachDataExtention::AddData(go, kCloseCallbackKey, std::move(callback));
}

void SceneExtention::RemoveCloseCallback(const plat::Ref<plat::Node>& go) {
    AttachDataExtention::RemoveData(go, kCloseCallbackKey);
}

void SceneExtention::ExecuteCloseCallback(const plat::Ref<plat::Node>& go) {
    // Held in a local, so the function object outlives the call even if the callback removes or
    // replaces the stored one.
    const auto callback = AttachDataExtention::GetData<CloseCallback>(go, kCloseCallbackKey);
    GuardedCall(callback, go);
}

} // namespace bingo
