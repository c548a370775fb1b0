#pragma once

#include "framework/GameAsset.h"
#include "framework/SingleObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bingo {

// Opens, stacks and closes the screens: one live copy of a template per registered screen, shown under
// the UI root (or a given parent) above the earlier ones, and the open screens in the order they were
// last shown. The screen object carries its "isOpen" flag and close callback (SceneExtention).
// Main thread only.
class UIManager : public SingleObject<UIManager> {
public:
    using OpenCallback = std::function<void(const plat::Ref<plat::Node>&)>;

    // A controller type to add to a screen object that has none of it.
    struct ComponentType {
        std::function<bool(const plat::Node&)> isOn;
        std::function<void(plat::Node&)> addTo;

        template <class T>
        [[nodiscard]] static ComponentType Of() {
            return {[](const plat::Node& node) { return static_cast<bool>(node.GetComponent<T>()); },
                    [](plat::Node& node) { node.AddComponent<T>(); }};
        }
    };

    struct UIItem {
        GameAsset asset;
        OpenCallback callBack;
        std::optional<ComponentType> type;
        plat::Ref<plat::Node> uiObj;
        plat::Ref<plat::Node> parent;
        bool isLoadingAsset = false;
        // Which showing the screen is in: a stamp taken at each show, unique among all items; 0 before the
        // first show.
        std::uint64_t showing = 0;
    };

    // The child "UIRoot" of the scene's "Canvas", looked up again once the cached one is destroyed; none
    // while the scene has no such canvas.
    [[nodiscard]] static plat::Ref<plat::Node> UIRoot();

    // Opens the screen, or shows its live object again on top; callback gets the screen object each time
    // it is shown. A template that does not load leaves the screen registered without object (logged).
    void OpenUI(const std::optional<GameAsset>& asset, const std::optional<ComponentType>& type = {},
                const OpenCallback& callback = {}, const plat::Ref<plat::Node>& parent = {},
                bool isSpecilUI = false);
    // Shows a fresh copy that nothing tracks; removing it is the caller's task. callback is not called.
    void OpenTempUI(const std::optional<GameAsset>& asset, const OpenCallback& callback = {},
                    const plat::Ref<plat::Node>& parent = {}, bool isSpecilUI = false);
    // Opens with the type and callback of an earlier OpenUI; the screen object, or none.
    plat::Ref<plat::Node> OpenUISync(const std::optional<GameAsset>& asset,
                                     const plat::Ref<plat::Node>& parent = {});

    // Closes now, then clears memory (also for an unknown screen).
    void Close(const GameAsset& asset, bool isDestroy = true, bool isDestroyAb = true);
    // Marks the screen closed now and closes it after time seconds, unless it was shown again meanwhile.
    void DelayColse(const GameAsset& asset, double time, bool isDestroy = true, bool isDestroyAb = true);
    // Closes every registered screen whose key is not one of except's keys; no memory clearing.
    void CloseAll(const std::optional<std::vector<GameAsset>>& except = {}, bool isDestroy = true,
                  bool isDestroyAb = true);

    // The screen on top of the open list, or none.
    [[nodiscard]] std::optional<GameAsset> GetNowUI() const;
    // The open screens, the top one last.
    [[nodiscard]] const std::vector<GameAsset>& openUiList() const { return _openUiList; }
    // The registered item of the asset's key, or none.
    [[nodiscard]] std::shared_ptr<const UIItem> FindItem(const GameAsset& asset) const;

private:
    [[nodiscard]] std::shared_ptr<UIItem> Item(const std::string& key) const;
    // The showing the asset's screen is in; 0 for an unregistered or never shown screen.
    [[nodiscard]] std::uint64_t ShowingOf(const GameAsset& asset) const;
    std::shared_ptr<UIItem> FindOrRegister(const GameAsset& asset);
    void LoadTemplate(const GameAsset& asset, bool isSpecilUI,
                      const std::function<void(const plat::Ref<plat::Node>&)>& done);
    // Shows the item's object on top; asset is the entry put on the open list.
    void ShowUI(const std::shared_ptr<UIItem>& item, const GameAsset& asset);
    // Takes asset off the open list, clears the flag and runs the close callback unless that callback is
    // running already; the item may be gone afterwards.
    void MarkClosed(const std::shared_ptr<UIItem>& item, const GameAsset& asset);
    // Destroys and unregisters, or hides, the screen of key, if it is still registered.
    void Dispose(const std::string& key, bool isDestroy);
    void RemoveFromOpenList(const GameAsset& asset);
    static void Attach(const plat::Ref<plat::Node>& screen, const plat::Ref<plat::Node>& parent);

    static inline plat::Ref<plat::Node> m_UIRoot;
    std::map<std::string, std::shared_ptr<UIItem>> m_allUIItem;
    std::vector<GameAsset> _openUiList;
    std::uint64_t showings_ = 0;
    // The screens whose close callback is running.
    std::vector<plat::Ref<plat::Node>> closingScreens_;
};

} // namespace bingo
