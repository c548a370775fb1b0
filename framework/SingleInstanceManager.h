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

    // The last registered instance, even when destroyed since the last pruning; empty when none.
    template <class T>
    [[nodiscard]] plat::Ref<T> GetInstance() const {
        const auto found = _cacheInstance.find(typeid(T));
        if (found == _cacheInstance.end() || found->second.empty()) {
            return {};
        }
        return found->second.back().template As<T>();
    }

private:
    std::unordered_map<std::type_index, std::vector<plat::Ref<plat::Component>>> _cacheInstance;
};

} // namespace bingo
