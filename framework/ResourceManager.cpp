/*
 * Loads packaged sprites through a two-level cache and supplies the folder, copy and start-up
 * steps that the header's load templates rely on. The outer key of the cache is the abName as
 * passed, not the folder derived from it; the inner key joins atlas and sprite name. Entries are
 * added only after a successful load and leave when found dead or when cleared. The bundle
 * operations do nothing in this mode.
 */
#include "framework/ResourceManager.h"

#include "framework/AppConst.h"
#include "framework/Util.h"

namespace bingo {
namespace {

constexpr char kFolderSeparator = '/';

} // namespace

plat::Ref<plat::Sprite> ResourceManager::LoadMulitSprite(std::string_view abName, std::string_view atlasName,
                                                         std::string_view spriteName,
                                                         const plat::Ref<plat::Object>& refObj) {
    if (abName.empty() || atlasName.empty() || spriteName.empty()) {
        return {};
    }
    // The joined key is also the asset name for LoadAsset: "icons/coin" is split at its last
    // slash, so the sheet "icons" is read and its sprite "coin" picked.
    const std::string key = std::string(atlasName) + kFolderSeparator + std::string(spriteName);
    if (const auto folder = _sLoadedSprite.find(abName); folder != _sLoadedSprite.end()) {
        if (const auto cached = folder->second.find(key); cached != folder->second.end()) {
            if (cached->second) {
                return cached->second;
            }
            // Dropping the dead entry first means that a failed reload below leaves no stale
            // reference behind.
            folder->second.erase(cached);
        }
    }
    auto sprite = LoadAsset<plat::Sprite>(abName, key, refObj);
    // A failure is not cached, so the next request for the same sprite tries the load again.
    if (!sprite) {
        return {};
    }
    auto folder = _sLoadedSprite.find(abName);
    if (folder == _sLoadedSprite.end()) {
        folder =
            _sLoadedSprite
                .emplace(std::string(abName), std::map<std::string, plat::Ref<plat::Sprite>, std::less<>>{})
                .first;
    }
    folder->second.insert_or_assign(key, sprite);
    return sprite;
}

void ResourceManager::ClearnLoadSprites(std::string_view abName, std::string_view atlasName,
                                        std::string_view spriteName) {
    if (abName.empty()) {
        _sLoadedSprite.clear();
    } else {
        const auto folder = _sLoadedSprite.find(abName);
        if (folder == _sLoadedSprite.end()) {
            return;
        }
        // An empty atlasName drops the whole folder, whatever spriteName holds.
        if (atlasName.empty()) {
            _sLoadedSprite.erase(folder);
        } else {
            if (spriteName.empty()) {
                return;
            }
            const auto sprite =
                folder->second.find(std::string(atlasName) + kFolderSeparator + std::string(spriteName));
            if (sprite == folder->second.end()) {
                return;
            }
            folder->second.erase(sprite);
        }
    }
    // Runs after the references are dropped, since a sprite still held by the cache would count as
    // in use. The early returns above skip it.
    Util::ClearMemory();
}

plat::Ref<plat::Sprite> ResourceManager::GetSpriteByName(std::span<const plat::Ref<plat::Sprite>> sprites,
                                                         std::string_view name) {
    for (const auto& sprite : sprites) {
        // None entries in the span are passed over; with duplicate names the first wins.
        if (sprite && sprite->name() == name) {
            return sprite;
        }
    }
    return {};
}

void ResourceManager::UnloadUnUseAssetBundle(bool /*isThorough*/) {}

void ResourceManager::SetAssetBundlePermanent(const GameAsset& /*asset*/, bool /*isPermanent*/) {}

void ResourceManager::SetAssetBundlePermanent(std::string_view /*abName*/, bool /*isPermanent*/) {}

void ResourceManager::Initialize(std::string_view /*manifestName*/, const std::function<void()>& initOK) {
    GuardedCall(initOK);
}

// "ui/main/" gives "ui/main", "ui/main" gives "ui", and "main" gives an empty folder.
std::string ResourceManager::ResourceFolder(std::string_view abName) {
    if (abName.empty()) {
        return {};
    }
    if (abName.back() == kFolderSeparator) {
        abName.remove_suffix(1);
        return std::string(abName);
    }
    const std::size_t last = abName.rfind(kFolderSeparator);
    return last == std::string_view::npos ? std::string() : std::string(abName.substr(0, last));
}

plat::Ref<plat::Node> ResourceManager::CopyOf(const std::shared_ptr<plat::ui::Template>& asset) {
    if (!asset) {
        return {};
    }
    // Template copies carry the template's own name, without any copy suffix.
    return asset->Instantiate();
}

void ResourceManager::ReportBundleModeOnce() {
    // Every load by names comes through here, so the flag keeps the warning to one per manager.
    if (AppConst::BundleMode && !bundleModeReported_) {
        bundleModeReported_ = true;
        Util::LogWarning("AppConst.BundleMode is set, but asset bundles are not supported: assets are loaded "
                         "from the packaged resources");
    }
}

} // namespace bingo
