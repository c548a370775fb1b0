#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Property.h"
#include "platform/ui/Template.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace bingo {

// Holds one copy of the UI template at _prefabsPath as its child, made when the component is created
// (with isInstanceAwake) and again by InstancePrefabs. The path names a folder ("bundle") and an asset:
// see SplitPrefabPath. Properties: "isInstanceAwake" (true), "isSingleBundle" (false), "_prefabsPath".
class PrefabBase final : public plat::Component {
public:
    static constexpr const char* kTypeName = "PrefabBase";

    struct PrefabPath {
        std::string bundleName;
        std::string assetName;
        friend bool operator==(const PrefabPath&, const PrefabPath&) = default;
    };

    plat::Ref<plat::ui::Template> prefab;
    bool isInstanceAwake = true;
    bool isSingleBundle = false;
    plat::Ref<plat::Node> prefabInstance;

    // Destroys the current copy and makes a new one; nothing more for an empty path or a failed load.
    void InstancePrefabs();

    // Backslashes read as "/". Without isSingleBundle the bundle is the path up to and including its last
    // "/" and the asset the rest (none without a "/"); with it the bundle is the whole path and the asset
    // the part after the last "/" (the whole path without one).
    [[nodiscard]] static std::optional<PrefabPath> SplitPrefabPath(std::string_view path,
                                                                   bool isSingleBundle);

    [[nodiscard]] const std::string& prefabsPath() const noexcept { return _prefabsPath; }
    void SetPrefabsPath(std::string path) { _prefabsPath = std::move(path); }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("isInstanceAwake", &PrefabBase::isInstanceAwake),
                          plat::ui::Property("isSingleBundle", &PrefabBase::isSingleBundle),
                          plat::ui::Property("_prefabsPath", &PrefabBase::_prefabsPath)};
    }

protected:
    void Awake() override;

private:
    std::string _prefabsPath;
};

} // namespace bingo
