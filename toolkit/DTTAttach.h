#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "toolkit/AttachData.h"

namespace bingo {

// A process-wide table from scene node (by identity) to a value of type T, typically a list item's
// controller. Entries of destroyed nodes stay until the table is dropped.
template <class T>
class DTTAttach {
public:
    using Store = AttachData<plat::Ref<plat::Node>, T>;
    using Scope = typename Store::Scope;

    static void Attach(const plat::Ref<plat::Node>& obj, T data, const Scope& refence = {}) {
        Store::Attach(obj, std::move(data), refence);
    }
    [[nodiscard]] static bool HasKey(const plat::Ref<plat::Node>& obj, const Scope& refence = {}) {
        return Store::HasKey(obj, refence);
    }
    [[nodiscard]] static T GetData(const plat::Ref<plat::Node>& obj, const Scope& refence = {}) {
        return Store::GetData(obj, refence);
    }
    static void Separate(const plat::Ref<plat::Node>& obj, const Scope& refence = {}) {
        Store::Separate(obj, refence);
    }
    static void Destroy(const Scope& refence = {}) { Store::Destroy(refence); }
    static void DestroyAll() { Store::DestroyAll(); }
};

} // namespace bingo
