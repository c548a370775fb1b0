#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "toolkit/AttachDataExtention.h"

#include <functional>
#include <memory>

namespace bingo {

// Item binders cached on their item node.
class ProjectExtent {
public:
    static constexpr const char* kItemCtrlKey = "ic";

    template <class T>
    using Creater = std::function<std::shared_ptr<T>(const plat::Ref<plat::Node>&)>;

    // The binder cached on obj under "ic"; without one, creater's binder, cached. None for a none obj, or
    // with nothing cached and no creater.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetItemCtrl(const plat::Ref<plat::Node>& obj,
                                                        const Creater<T>& creater = {}) {
        if (!obj) {
            return nullptr;
        }
        if (auto cached = AttachDataExtention::GetData<std::shared_ptr<T>>(obj, kItemCtrlKey)) {
            return cached;
        }
        if (!creater) {
            return nullptr;
        }
        auto created = creater(obj);
        AttachDataExtention::AddData(obj, kItemCtrlKey, created);
        return created;
    }
};

} // namespace bingo
