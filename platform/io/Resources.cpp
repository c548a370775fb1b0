/*
 * Turns asset paths into file stems and holds the process-wide cache behind the Load templates in
 * the header. A load resolves its path, looks the stem and type up in the cache, and stores what
 * it read on a miss. The cache owns its objects until an unload or a destroyed member drops their
 * entry.
 */
#include "platform/io/Resources.h"

#include "platform/io/AppPaths.h"

#include <algorithm>
#include <map>

namespace plat {
namespace {

constexpr std::string_view kSeparator = "/";
constexpr std::string_view kParentSegment = "..";
constexpr std::string_view kCurrentSegment = ".";

// Keyed by type as well as stem, so a sprite and a text asset loaded from the same path do not
// collide.
std::map<std::pair<std::type_index, std::string>, std::vector<std::shared_ptr<Object>>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::vector<std::shared_ptr<Object>>> cache;
    return cache;
}

} // namespace

std::optional<std::filesystem::path> Resources::ResolveStem(std::string_view path) {
    std::filesystem::path stem = AppPaths::StreamingAssetsPath();
    bool named = false;
    while (!path.empty()) {
        const std::size_t end = path.find(kSeparator);
        const std::string_view segment = path.substr(0, end);
        // "/A//B" yields "", "A", "", "B"; the empty ones are skipped, leaving A/B under the
        // assets folder.
        path = end == std::string_view::npos ? std::string_view{} : path.substr(end + 1);
        if (segment.empty() || segment == kCurrentSegment) {
            continue;
        }
        if (segment == kParentSegment) {
            return std::nullopt;
        }
        stem /= std::filesystem::path(segment);
        named = true;
    }
    if (!named) {
        return std::nullopt;
    }
    return stem;
}

void Resources::UnloadUnusedAssets() {
    // A count of 1 is the cache's own reference. An entry goes as a whole: while one sprite of a
    // sheet is in use, its siblings stay too, so a later load still returns the full list.
    std::erase_if(Cache(), [](const auto& entry) {
        return std::all_of(entry.second.begin(), entry.second.end(),
                           [](const std::shared_ptr<Object>& object) { return object.use_count() == 1; });
    });
}

const Resources::Objects* Resources::FindCached(const Key& key) {
    auto& cache = Cache();
    const auto found = cache.find(key);
    if (found == cache.end()) {
        return nullptr;
    }
    const bool anyDestroyed =
        std::any_of(found->second.begin(), found->second.end(),
                    [](const std::shared_ptr<Object>& object) { return object->IsDestroyed(); });
    // One destroyed object invalidates the whole entry, so the next load reads all of them afresh.
    if (anyDestroyed) {
        cache.erase(found);
        return nullptr;
    }
    return &found->second;
}

void Resources::Store(const Key& key, Objects objects) {
    Cache().insert_or_assign(key, std::move(objects));
}

} // namespace plat
