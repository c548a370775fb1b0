#pragma once

#include "framework/SingleObject.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// Objects kept in memory under text keys for a lifetime in whole seconds. Each frame one key is checked, in
// the order the keys were added, and dropped when its lifetime is over; until then reads still find it.
// Values are std::any: keep a std::shared_ptr in it to share an object with the cache. Main thread only.
class CacheDataManager : public SingleObject<CacheDataManager> {
public:
    struct CacheObject {
        std::string key;
        std::any obj;
        // Lifetime in ticks; 0 (or less) never expires.
        std::int64_t outTime = 0;
        // Local ticks of when the entry was made or its time last reset.
        std::int64_t addTime = 0;

        CacheObject() = default;
        CacheObject(std::string entryKey, std::any value, std::int64_t lifetime, std::int64_t added);
        void MySetValue(std::string entryKey, std::any value, std::int64_t lifetime, std::int64_t added);
    };
    using Transform = std::function<std::any(const std::any& stored)>;

    // Stores obj under the key (nothing for an empty key). A present key gets the new object and, with
    // isResetTime, its time restarts; its lifetime stays. A new key lives the whole seconds of outTime.
    void Cache(std::string_view key, std::any obj, double outTime, bool isResetTime);
    // The stored object, or defaultValue when the key is absent (expiry is not tested here).
    [[nodiscard]] std::any GetCacheObj(std::string_view key, std::any defaultValue = {}) const;
    [[nodiscard]] bool ExitsKey(std::string_view key) const;
    void RemoveBykey(std::string_view key);
    // Replaces the stored object by opration(stored object) when opration is given and the key present.
    void Opration(std::string_view key, const Transform& opration);
    void Clearn();

protected:
    void Update() override;

private:
    // Whole seconds as ticks, held to the range of 64 bits; a fraction is dropped.
    [[nodiscard]] static std::int64_t LifetimeTicks(double seconds);

    std::map<std::string, CacheObject, std::less<>> cacheObjects_;
    // The keys in the order they were added.
    std::vector<std::string> cacheKeys_;
    // The next position of cacheKeys_ to check.
    std::size_t nowCheckIndex_ = 0;
};

} // namespace bingo
