/*
 * Keeps one loaded node under the component's own node. Awake can trigger InstancePrefabs, which
 * removes the old copy, splits the path and asks ResourceManager for the asset. The new node is
 * recorded in prefabInstance only once it has been attached.
 */
#include "toolkit/PrefabBase.h"

#include "framework/ResourceManager.h"
#include "platform/core/World.h"

#include <algorithm>

namespace bingo {

void PrefabBase::Awake() {
    if (isInstanceAwake) {
        InstancePrefabs();
    }
}

void PrefabBase::InstancePrefabs() {
    if (prefabInstance) {
        plat::World::Instance().DestroyImmediate(prefabInstance);
    }
    // Cleared before the early returns below, so that a path or load that yields nothing does not
    // leave a reference to the destroyed copy.
    prefabInstance = {};
    if (_prefabsPath.empty()) {
        return;
    }
    const auto path = SplitPrefabPath(_prefabsPath, isSingleBundle);
    if (!path) {
        return;
    }
    const auto instance =
        ResourceManager::instance().LoadAsset<plat::Node>(path->bundleName, path->assetName);
    if (!instance) {
        return;
    }
    instance->SetParent(node(), false);
    prefabInstance = instance;
}

std::optional<PrefabBase::PrefabPath> PrefabBase::SplitPrefabPath(std::string_view path,
                                                                  bool isSingleBundle) {
    std::string normalized(path);
    std::ranges::replace(normalized, '\\', '/');
    const std::size_t split = normalized.rfind('/');
    // For "UI\Shop/Panel" the single-bundle form gives bundle "UI/Shop/Panel" and asset "Panel";
    // the other form gives "UI/Shop/" and "Panel".
    if (isSingleBundle) {
        std::string asset = split == std::string::npos ? normalized : normalized.substr(split + 1);
        return PrefabPath{normalized, std::move(asset)};
    }
    if (split == std::string::npos) {
        return std::nullopt;
    }
    return PrefabPath{normalized.substr(0, split + 1), normalized.substr(split + 1)};
}

} // namespace bingo
