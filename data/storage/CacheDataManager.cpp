/*
 * Maps text keys to objects of any type and lets Update sweep out the expired ones. The map holds
 * the entries and a parallel key list gives the sweep its order, so an insertion or removal must
 * touch both. Cache stamps a new entry with its lifetime and start time; Update compares them with
 * the wall clock and hands an expired key to RemoveBykey.
 */
#include "data/storage/CacheDataManager.h"

#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace bingo {

CacheDataManager::CacheObject::CacheObject(std::string entryKey, std::any value, std::int64_t lifetime,
                                           std::int64_t added)
    : key(std::move(entryKey)), obj(std::move(value)), outTime(lifetime), addTime(added) {}

void CacheDataManager::CacheObject::MySetValue(std::string entryKey, std::any value, std::int64_t lifetime,
                                               std::int64_t added) {
    key = std::move(entryKey);
    obj = std::move(value);
    outTime = lifetime;
    addTime = added;
}

void CacheDataManager::Cache(std::string_view key, std::any obj, double outTime, bool isResetTime) {
    if (key.empty()) {
        return;
    }
    const std::int64_t now = plat::WallClock::NowTicks();
    if (const auto found = cacheObjects_.find(key); found != cacheObjects_.end()) {
        found->second.obj = std::move(obj);
        if (isResetTime) {
            found->second.addTime = now;
        }
        return;
    }
    std::string newKey(key);
    cacheObjects_.emplace(newKey, CacheObject(newKey, std::move(obj), LifetimeTicks(outTime), now));
    // Moved only now, after the map entry has taken its two copies of newKey.
    cacheKeys_.push_back(std::move(newKey));
}

std::any CacheDataManager::GetCacheObj(std::string_view key, std::any defaultValue) const {
    const auto found = cacheObjects_.find(key);
    // The std::any is copied out, so changing a value it holds directly leaves the cached one as
    // it was.
    return found != cacheObjects_.end() ? found->second.obj : defaultValue;
}

bool CacheDataManager::ExitsKey(std::string_view key) const {
    return cacheObjects_.contains(key);
}

void CacheDataManager::RemoveBykey(std::string_view key) {
    const auto found = cacheObjects_.find(key);
    if (found == cacheObjects_.end()) {
        return;
    }
    // key is read again below, so it must not be a view of the string inside the erased entry.
    cacheObjects_.erase(found);
    if (const auto place = std::ranges::find(cacheKeys_, key); place != cacheKeys_.end()) {
        cacheKeys_.erase(place);
    }
}

void CacheDataManager::Opration(std::string_view key, const Transform& opration) {
    if (!opration) {
        return;
    }
    if (const auto found = cacheObjects_.find(key); found != cacheObjects_.end()) {
        // The start time is untouched, so the new object expires when the old one would have.
        // opration must not remove this key, because found is used again to store the result.
        found->second.obj = opration(found->second.obj);
    }
}

void CacheDataManager::Clearn() {
    cacheObjects_.clear();
    cacheKeys_.clear();
    nowCheckIndex_ = 0;
}

void CacheDataManager::Update() {
    if (cacheKeys_.empty()) {
        return;
    }
    // The step at the end can leave the index past the last key, and so can removals; 3 with 3
    // keys wraps to 0.
    nowCheckIndex_ %= cacheKeys_.size();
    const std::string key = cacheKeys_[nowCheckIndex_];
    if (const auto found = cacheObjects_.find(key); found != cacheObjects_.end()) {
        const CacheObject& entry = found->second;
        // An entry stamped at second 100 with a lifetime of 5 goes at its first check from second
        // 105 on.
        if (entry.outTime > 0 && plat::WallClock::NowTicks() - entry.addTime >= entry.outTime) {
            RemoveBykey(key);
        }
    }
    ++nowCheckIndex_;
}

// 2.9 seconds give the ticks of 2 seconds; 0.5 gives 0, which Update takes as never expiring.
std::int64_t CacheDataManager::LifetimeTicks(double seconds) {
    constexpr auto kMaxSeconds =
        static_cast<double>(std::numeric_limits<std::int64_t>::max() / plat::LocalDateTime::kTicksPerSecond);
    if (std::isnan(seconds)) {
        return 0;
    }
    const double whole = std::trunc(seconds);
    // Limiting the value first keeps the cast and the multiplication below within range; overflow
    // in either would be undefined.
    if (whole >= kMaxSeconds) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (whole <= -kMaxSeconds) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(whole) * plat::LocalDateTime::kTicksPerSecond;
}

} // namespace bingo
