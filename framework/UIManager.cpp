/*
 * Keeps one record per screen, keyed by the asset's string form, and takes screens from loading
 * through showing to closing. The tracked open paths find or create the record, obtain the object
 * and end in ShowUI, which puts the screen on top, stamps the showing and runs the open callback.
 * The closing paths run MarkClosed and then Dispose, in that order, because the close callback
 * needs the object still alive. Callbacks may call back into the manager, so records are held by
 * shared pointer and looked up again by key after a callback.
 */
#include "framework/UIManager.h"

#include "framework/GuardedCall.h"
#include "framework/ResourceManager.h"
#include "framework/SchudleManger.h"
#include "framework/Util.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "toolkit/SceneExtention.h"

#include <algorithm>
#include <utility>

namespace bingo {

plat::Ref<plat::Node> UIManager::UIRoot() {
    if (!m_UIRoot) {
        // A destroyed root is forgotten: without a canvas there is none.
        m_UIRoot = {};
        if (const auto canvas = plat::World::Instance().FindNode(plat::ui::Canvas::kCanvasName)) {
            m_UIRoot = canvas->Find(plat::ui::Canvas::kUIRootName);
        }
    }
    return m_UIRoot;
}

void UIManager::OpenUI(const std::optional<GameAsset>& asset, const std::optional<ComponentType>& type,
                       const OpenCallback& callback, const plat::Ref<plat::Node>& parent, bool isSpecilUI) {
    if (!asset) {
        return;
    }
    const auto item = FindOrRegister(*asset);
    // Overwritten even while a load is pending: two opens with callbacks f and g before the
    // template arrives give one load and one showing, and only g runs.
    item->type = type;
    item->callBack = callback;
    item->parent = parent;
    if (item->uiObj) {
        ShowUI(item, *asset);
        return;
    }
    if (item->isLoadingAsset) {
        return;
    }
    // Set before the load starts; if the loader called back before returning, setting it
    // afterwards would leave the flag stuck at true.
    item->isLoadingAsset = true;
    LoadTemplate(*asset, isSpecilUI, [this, item, shown = *asset](const plat::Ref<plat::Node>& loaded) {
        // Cleared on failure too, so the next OpenUI tries the load again.
        item->isLoadingAsset = false;
        if (!loaded) {
            return;
        }
        item->uiObj = loaded;
        ShowUI(item, shown);
    });
}

void UIManager::OpenTempUI(const std::optional<GameAsset>& asset, const OpenCallback& /*callback*/,
                           const plat::Ref<plat::Node>& parent, bool isSpecilUI) {
    if (!asset) {
        return;
    }
    // Bypasses ShowUI, so the copy gets no record, stamp or open-list entry, and GetNowUI does not
    // report it.
    LoadTemplate(*asset, isSpecilUI, [parent](const plat::Ref<plat::Node>& loaded) {
        if (loaded) {
            Attach(loaded, parent);
            loaded->SetActive(true);
        }
    });
}

plat::Ref<plat::Node> UIManager::OpenUISync(const std::optional<GameAsset>& asset,
                                            const plat::Ref<plat::Node>& parent) {
    if (!asset) {
        return {};
    }
    const auto item = FindOrRegister(*asset);
    item->parent = parent;
    if (!item->uiObj) {
        item->uiObj = ResourceManager::instance().LoadAsset<plat::Node>(*asset);
        if (!item->uiObj) {
            Util::Log("UIManager: no screen template " + asset->ToString());
        }
    }
    // After a failed load this returns at once, and the caller gets an empty reference.
    ShowUI(item, *asset);
    return item->uiObj;
}

void UIManager::Close(const GameAsset& asset, bool isDestroy, bool isDestroyAb) {
    const std::string key = asset.ToString();
    if (const auto item = Item(key)) {
        // The local shared pointer keeps the record valid even if the close callback unregisters
        // the screen; Dispose then finds no key and does nothing.
        MarkClosed(item, asset);
        Dispose(key, isDestroy);
        if (isDestroy && isDestroyAb) {
            ResourceManager::instance().UnloadUnUseAssetBundle(false);
        }
    }
    Util::ClearMemory();
}

void UIManager::DelayColse(const GameAsset& asset, double time, bool isDestroy, bool isDestroyAb) {
    if (const auto item = Item(asset.ToString())) {
        // Only the flag changes now; the object stays active and on the open list, and its close
        // callback waits for the delayed Close.
        SceneExtention::SetUIIsOpen(item->uiObj, false);
    }
    // A screen shown again during the delay, by any path, stays: the close belongs to the showing it was
    // asked in.
    const std::uint64_t askedIn = ShowingOf(asset);
    const plat::Ref<UIManager> self = plat::RefOf(*this);
    const SchudleManger::Action close([self, asset, askedIn, isDestroy, isDestroyAb] {
        // If the close was asked in showing 4 and the screen was shown again as 5, the stamps
        // differ and nothing happens. A screen destroyed meanwhile reports 0 and is skipped as
        // well.
        if (self->ShowingOf(asset) != askedIn) {
            return;
        }
        self->Close(asset, isDestroy, isDestroyAb);
    });
    SchudleManger::instance().Schudle(close, time, plat::Ref<plat::Object>(self));
}

void UIManager::CloseAll(const std::optional<std::vector<GameAsset>>& except, bool isDestroy,
                         bool isDestroyAb) {
    // Keys are collected first because Dispose and the close callbacks can erase map entries,
    // which would break a loop running over the map itself.
    std::vector<std::string> keys;
    for (const auto& entry : m_allUIItem) {
        const std::string& key = entry.first; // not a structured binding: clang 14 cannot capture one
        const bool kept = except && std::ranges::any_of(*except, [&key](const GameAsset& asset) {
                              return asset.ToString() == key;
                          });
        if (!kept) {
            keys.push_back(key);
        }
    }
    for (const auto& key : keys) {
        // An earlier close callback may have closed this screen already.
        if (const auto item = Item(key)) {
            MarkClosed(item, item->asset);
            Dispose(key, isDestroy);
        }
    }
    // Done once after the loop, when the copies are already destroyed, rather than once per
    // screen.
    if (isDestroy && isDestroyAb) {
        ResourceManager::instance().UnloadUnUseAssetBundle(false);
    }
}

std::optional<GameAsset> UIManager::GetNowUI() const {
    if (_openUiList.empty()) {
        return std::nullopt;
    }
    return _openUiList.back();
}

// The result shares ownership, so it stays readable after the screen is unregistered, but it is
// then no longer the record a new open would use.
std::shared_ptr<const UIManager::UIItem> UIManager::FindItem(const GameAsset& asset) const {
    return Item(asset.ToString());
}

std::shared_ptr<UIManager::UIItem> UIManager::Item(const std::string& key) const {
    const auto found = m_allUIItem.find(key);
    return found == m_allUIItem.end() ? nullptr : found->second;
}

std::uint64_t UIManager::ShowingOf(const GameAsset& asset) const {
    const auto item = Item(asset.ToString());
    // Real stamps start at 1, so 0 cannot be mistaken for a showing.
    return item ? item->showing : 0;
}

std::shared_ptr<UIManager::UIItem> UIManager::FindOrRegister(const GameAsset& asset) {
    // Indexing inserts a null pointer for a new key, and the reference names that map slot, so the
    // assignment below is what registers the record. A later call with the same key keeps the
    // asset stored first.
    auto& item = m_allUIItem[asset.ToString()];
    if (!item) {
        item = std::make_shared<UIItem>();
        item->asset = asset;
    }
    return item;
}

void UIManager::LoadTemplate(const GameAsset& asset, bool isSpecilUI,
                             const std::function<void(const plat::Ref<plat::Node>&)>& done) {
    // Captures the asset and done by value, since the load may finish after the caller's arguments
    // are gone. done also runs on failure, with an empty reference, so it has to check.
    const ResourceManager::LoadCallback<plat::Node> arrived = [asset,
                                                               done](const plat::Ref<plat::Node>& loaded) {
        if (!loaded) {
            Util::Log("UIManager: no screen template " + asset.ToString());
        }
        done(loaded);
    };
    auto& loader = ResourceManager::instance();
    if (isSpecilUI) {
        loader.LoadSpecilAsset<plat::Node>(asset.abName(), asset.assetName(), arrived);
    } else {
        loader.LoadAsset<plat::Node>(asset, arrived);
    }
}

void UIManager::ShowUI(const std::shared_ptr<UIItem>& item, const GameAsset& asset) {
    if (!item->uiObj) {
        return;
    }
    const plat::Ref<plat::Node> screen = item->uiObj;
    Attach(screen, item->parent);
    screen->SetActive(true);
    // Removing before appending moves a reshown screen to the end without a duplicate: with A, B
    // open, showing A gives B, A.
    RemoveFromOpenList(asset);
    _openUiList.push_back(asset);
    SceneExtention::SetUIIsOpen(screen, true);
    // The counter is shared by all records and is not reset, so a screen destroyed and registered
    // again cannot repeat a stamp that a delayed close still holds.
    item->showing = ++showings_;
    if (item->type && !item->type->isOn(*screen)) {
        item->type->addTo(*screen);
    }
    // Last, so the callback sees the screen active, flagged open and on top.
    GuardedCall(item->callBack, screen);
}

void UIManager::MarkClosed(const std::shared_ptr<UIItem>& item, const GameAsset& asset) {
    RemoveFromOpenList(asset);
    const plat::Ref<plat::Node> screen = item->uiObj;
    SceneExtention::SetUIIsOpen(screen, false);
    // A callback that closes its own screen, directly or through another screen's callback, closes it
    // without calling itself again.
    if (!screen || std::ranges::find(closingScreens_, screen) != closingScreens_.end()) {
        return;
    }
    // If A's close callback closes B and B's closes A, the inner close of A finds it listed here
    // and goes on to Dispose without running A's callback again.
    closingScreens_.push_back(screen);
    SceneExtention::ExecuteCloseCallback(screen);
    std::erase(closingScreens_, screen);
}

void UIManager::Dispose(const std::string& key, bool isDestroy) {
    const auto item = Item(key);
    if (!item) {
        return;
    }
    // A screen whose template failed to load has nothing to hide: it is unregistered either way.
    if (isDestroy || !item->uiObj) {
        // Unregistered before the object is destroyed, so a lookup during destruction does not
        // find it; the local pointer keeps uiObj reachable.
        m_allUIItem.erase(key);
        if (item->uiObj) {
            plat::World::Instance().DestroyImmediate(item->uiObj);
        }
        return;
    }
    // The record keeps its object, so the next open shows this same copy without loading.
    item->uiObj->SetActive(false);
}

void UIManager::RemoveFromOpenList(const GameAsset& asset) {
    const auto found =
        std::ranges::find_if(_openUiList, [&asset](const GameAsset& open) { return open.Equals(asset); });
    // Erasing one match is enough because ShowUI calls this before each append; an asset that is
    // not open is ignored.
    if (found != _openUiList.end()) {
        _openUiList.erase(found);
    }
}

void UIManager::Attach(const plat::Ref<plat::Node>& screen, const plat::Ref<plat::Node>& parent) {
    screen->SetParent(parent ? parent : UIRoot(), false);
    // Must follow SetParent, since the position counts among the new parent's children; it also
    // raises a reshown screen whose parent has not changed.
    screen->SetAsLastSibling();
}

} // namespace bingo
