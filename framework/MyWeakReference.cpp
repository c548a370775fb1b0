/*
 * Judges a target alive by casting it to a node or a component, so an empty reference or another
 * kind of object counts as gone.
 */
#include "framework/MyWeakReference.h"

#include "platform/core/Component.h"
#include "platform/core/Node.h"

#include <utility>

namespace bingo {

MyWeakReference::MyWeakReference(plat::Ref<plat::Object> target) : _target(std::move(target)) {}

bool MyWeakReference::isAlive() const {
    return _target && (_target.As<plat::Node>() || _target.As<plat::Component>());
}

} // namespace bingo
