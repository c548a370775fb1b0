#pragma once

#include "platform/core/Object.h"

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace plat {

// A type that can be loaded from the packaged assets folder: it reads every asset of its kind stored at a
// path without extension (a picture gives its sprites, a text file its one text asset).
template <class T>
concept PackagedAsset = std::derived_from<T, Object> && requires(const std::filesystem::path& stem) {
    { T::LoadPackaged(stem) } -> std::same_as<std::vector<std::shared_ptr<T>>>;
};

// Loads packaged assets by path, as the game names them: folders and name joined by "/", no extension,
// relative to AppPaths::StreamingAssetsPath() ("Prefabs/UIPrefabs/QuitUI", "GameData/KXConfig"). Empty
// segments are skipped, so "/QuitUI" names "QuitUI" at the top of the folder; a path with a ".." segment
// names nothing. Loaded assets are shared: a second load of the same type and path gives the same objects
// while they are alive; a destroyed asset is read again. Misses are not remembered. Main thread only.
class Resources {
public:
    // The first asset of the type at the path; none when there is none.
    template <PackagedAsset T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path) {
        auto all = LoadAll<T>(path);
        return all.empty() ? nullptr : std::move(all.front());
    }

    // Every asset of the type at the path, in the order of the file; empty when there is none.
    template <PackagedAsset T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadAll(std::string_view path) {
        const auto stem = ResolveStem(path);
        if (!stem) {
            return {};
        }
        const Key key{std::type_index(typeid(T)), stem->string()};
        std::vector<std::shared_ptr<T>> typed;
        if (const auto* cached = FindCached(key)) {
            typed.reserve(cached->size());
            for (const auto& object : *cached) {
                typed.push_back(std::static_pointer_cast<T>(object));
            }
            return typed;
        }
        typed = T::LoadPackaged(*stem);
        if (!typed.empty()) {
            Store(key, {typed.begin(), typed.end()});
        }
        return typed;
    }

    // The file path without extension that a path names under the assets folder; none for a path with a
    // ".." segment or no name at all.
    [[nodiscard]] static std::optional<std::filesystem::path> ResolveStem(std::string_view path);

    // Forgets every loaded asset that nothing outside this cache still holds.
    static void UnloadUnusedAssets();

private:
    using Key = std::pair<std::type_index, std::string>;
    using Objects = std::vector<std::shared_ptr<Object>>;

    // The cached objects of a key; none when absent or when one of them was destroyed (the entry is dropped).
    [[nodiscard]] static const Objects* FindCached(const Key& key);
    static void Store(const Key& key, Objects objects);
};

} // namespace plat
