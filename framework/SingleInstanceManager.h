#pragma once

#include "framework/SingleSysObj.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bingo {

// Registry of live scene components by type, newest last. Main thread only.
class SingleInstanceManager : public SingleSysObj<SingleInstanceManager> {
public:
    template <class T>
    void AddInstance(const plat::Ref<T>& instance) {
        if (!instance) {
            return;
        }
        auto& list = _cacheInstance[typeid(T)];
        list.emplace_back(instance);
        std::erase_if(list, [](const plat::Ref<plat::Component>& entry) { return !entry; });
    }

    template <class T>
    void DestroyInstance(const plat::Ref<T>& instance) {
        if (!instance) {
            return;
        }
        const auto found = _cacheInstance.find(typeid(T));
        if (found == _cacheInstance.end()) {
            return;
        }
        std::erase_if(found->second,
                      [&](const plat::Ref<plat::Component>& entry) { return !entry || entry == instance; });
    }

    // The last registered instance that is still alive (one destroyed since the last pruning is passed
    // over); empty when none.
    template <class T>
    [[nodiscard]] plat::Ref<T> GetInstance() const {
        const auto found = _cacheInstance.find(typeid(T));
        if (found == _cacheInstance.end()) {
            return {};
        }
        const auto& list = found->second;
        const auto live = std::find_if(list.rbegin(), list.rend(),
                                       [](const plat::Ref<plat::Component>& entry) { return bool(entry); });
        return live == list.rend() ? plat::Ref<T>() : live->template As<T>();
    }

private:
    std::unordered_map<std::type_index, std::vector<plat::Ref<plat::Component>>> _cacheInstance;
};

} // namespace bingo
