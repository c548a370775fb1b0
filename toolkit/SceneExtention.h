#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <vector>

namespace bingo {

// Node helpers and the screen-state values the screen manager keeps on a screen's root. Nothing happens
// for a null or destroyed node.
class SceneExtention {
public:
    using CloseCallback = std::function<void(const plat::Ref<plat::Node>&)>;
    using ChildAction = std::function<void(int index, const plat::Ref<plat::Node>& child)>;

    static constexpr const char* kIsOpenKey = "isOpen";
    static constexpr const char* kCloseCallbackKey = "closeCallback";

    // Destroys every child (last to first), keeping those whose index is in exceptIndex.
    static void DestroyChilds(const plat::Ref<plat::Node>& go,
                              const std::optional<std::vector<int>>& exceptIndex = {});
    static void SetChilsActive(const plat::Ref<plat::Node>& go, bool active);
    // Calls action(index, child) from the last child down to the first.
    static void OprationChilds(const plat::Ref<plat::Node>& go, const ChildAction& action);
    [[nodiscard]] static plat::Ref<plat::Node> GetLastChild(const plat::Ref<plat::Node>& go);

    static void SetUIIsOpen(const plat::Ref<plat::Node>& go, bool isOpen);
    [[nodiscard]] static bool GetUIIsOpen(const plat::Ref<plat::Node>& go);

    static void SetCloseCallback(const plat::Ref<plat::Node>& go, CloseCallback callback);
    static void RemoveCloseCallback(const plat::Ref<plat::Node>& go);
    // Runs the stored callback with go; its exception is logged. The callback stays stored.
    static void ExecuteCloseCallback(const plat::Ref<plat::Node>& go);
};

} // namespace bingo
