#pragma once

#include "framework/GameAsset.h"
#include "framework/GuardedCall.h"
#include "framework/SingleObject.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/io/Resources.h"
#include "platform/io/Sprite.h"
#include "platform/ui/Template.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace bingo {

// The one loader of packaged content, by GameAsset or by folder ("bundle") name and asset name:
// screen and item templates (T = plat::Node: every load gives a fresh copy named like the template),
// sprites (plat::Sprite; "sheet/sprite" as asset name picks a sprite of a sheet), text assets
// (plat::TextAsset), pictures (plat::Texture) and sound clips (plat::AudioClip).
//
// Packaged-resources mode only: the folder of an abName is the text before its last "/" (all of it when
// it ends in "/", none without a "/"), and the asset is read at folder + "/" + asset name. Asset-bundle
// mode is not offered; AppConst::BundleMode set to true is reported once as a warning and loads stay in
// packaged-resources mode. The user object of a load (refObj) is not used in this mode. Callbacks run
// before the load returns; one that throws is logged. Main thread only.
class ResourceManager : public SingleObject<ResourceManager> {
public:
    template <class T>
    using LoadCallback = std::function<void(const plat::Ref<T>&)>;

    // None for a none asset; else as the load by names.
    template <class T>
    plat::Ref<T> LoadAsset(const std::optional<GameAsset>& asset,
                           const plat::Ref<plat::Object>& refObj = {}) {
        if (!asset) {
            return {};
        }
        return LoadAsset<T>(asset->abName(), asset->assetName(), refObj);
    }

    // The asset (a fresh copy for a template), or none; none for an empty name.
    template <class T>
    plat::Ref<T> LoadAsset(std::string_view abName, std::string_view assetName,
                           const plat::Ref<plat::Object>& /*refObj*/ = {}) {
        ReportBundleModeOnce();
        if (abName.empty() || assetName.empty()) {
            return {};
        }
        return LoadFromResources<T>(abName, assetName);
    }

    // func gets the asset or none (also for a none asset) before this returns.
    template <class T>
    void LoadAsset(const std::optional<GameAsset>& asset, const LoadCallback<T>& func,
                   const plat::Ref<plat::Object>& refObj = {}) {
        if (!asset) {
            GuardedCall(func, plat::Ref<T>());
            return;
        }
        LoadAsset<T>(asset->abName(), asset->assetName(), func, refObj);
    }

    // func gets the asset or none before this returns, an empty name included: a load that never
    // answered would leave its caller waiting for good.
    template <class T>
    void LoadAsset(std::string_view abName, std::string_view assetName, const LoadCallback<T>& func,
                   const plat::Ref<plat::Object>& refObj = {}) {
        GuardedCall(func, LoadAsset<T>(abName, assetName, refObj));
    }

    // The start-up load of the login screen: the same as the load with a callback.
    template <class T>
    void LoadSpecilAsset(std::string_view bundleName, std::string_view assetName,
                         const LoadCallback<T>& callback, const plat::Ref<plat::Object>& refObj = {}) {
        LoadAsset<T>(bundleName, assetName, callback, refObj);
    }

    // A sprite of the sheet atlasName in the folder of abName, cached by abName and "atlas/sprite"; a
    // cached sprite that was destroyed is read again. None when a name is empty or there is no such sprite.
    plat::Ref<plat::Sprite> LoadMulitSprite(std::string_view abName, std::string_view atlasName,
                                            std::string_view spriteName,
                                            const plat::Ref<plat::Object>& refObj = {});
    // Empties the sprite cache: all of it for an empty abName, one folder for an empty atlasName, else one
    // sprite (nothing for an empty spriteName); then unloads the assets nothing uses any more. Nothing
    // happens when the folder or the sprite is not cached.
    void ClearnLoadSprites(std::string_view abName, std::string_view atlasName, std::string_view spriteName);
    // The first sprite named so, or none.
    [[nodiscard]] static plat::Ref<plat::Sprite>
    GetSpriteByName(std::span<const plat::Ref<plat::Sprite>> sprites, std::string_view name);

    // Asset-bundle operations: nothing to do in packaged-resources mode.
    void UnloadUnUseAssetBundle(bool isThorough);
    void SetAssetBundlePermanent(const GameAsset& asset, bool isPermanent);
    void SetAssetBundlePermanent(std::string_view abName, bool isPermanent);
    // No manifest is needed in packaged-resources mode: initOK runs at once.
    void Initialize(std::string_view manifestName, const std::function<void()>& initOK);

private:
    template <class T>
    plat::Ref<T> LoadFromResources(std::string_view abName, std::string_view assetName) {
        const std::string folder = ResourceFolder(abName);
        const std::size_t split = assetName.rfind('/');
        if (split == std::string_view::npos) {
            const std::string path = folder + "/" + std::string(assetName);
            if constexpr (std::same_as<T, plat::Node>) {
                return CopyOf(plat::Resources::Load<plat::ui::Template>(path));
            } else {
                return plat::Ref<T>(plat::Resources::Load<T>(path));
            }
        }
        const std::string sheetPath = folder + "/" + std::string(assetName.substr(0, split));
        const std::string_view itemName = assetName.substr(split + 1);
        using Loaded = std::conditional_t<std::same_as<T, plat::Node>, plat::ui::Template, T>;
        for (auto& loaded : plat::Resources::LoadAll<Loaded>(sheetPath)) {
            if (loaded->name() == itemName) {
                if constexpr (std::same_as<T, plat::Node>) {
                    return CopyOf(loaded);
                } else {
                    return plat::Ref<T>(std::move(loaded));
                }
            }
        }
        return {};
    }

    // The folder rule of packaged-resources mode.
    [[nodiscard]] static std::string ResourceFolder(std::string_view abName);
    // A fresh copy of the template, named exactly like it; none for no template.
    [[nodiscard]] static plat::Ref<plat::Node> CopyOf(const std::shared_ptr<plat::ui::Template>& asset);
    void ReportBundleModeOnce();

    std::map<std::string, std::map<std::string, plat::Ref<plat::Sprite>, std::less<>>, std::less<>>
        _sLoadedSprite;
    bool bundleModeReported_ = false;
};

} // namespace bingo
