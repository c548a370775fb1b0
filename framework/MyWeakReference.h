#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace bingo {

// Holds an engine object for as long as the holder lives and tells whether it still exists.
class MyWeakReference {
public:
    MyWeakReference() = default;
    explicit MyWeakReference(plat::Ref<plat::Object> target);

    [[nodiscard]] const plat::Ref<plat::Object>& Target() const { return _target; }
    // True while the object is a node or a component that has not been destroyed.
    [[nodiscard]] bool isAlive() const;

private:
    plat::Ref<plat::Object> _target;
};

} // namespace bingo
