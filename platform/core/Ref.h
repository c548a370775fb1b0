#pragma once

#include "platform/core/MissingReference.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace plat {

// The handle game code keeps for an engine object. It holds the object (its memory stays valid) but reads
// as null once the object is destroyed: `if (ref)` is false, and `->` or `*` throw MissingReference.
// Equality is identity of the object; comparing with nullptr is the null test.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(std::shared_ptr<T> object) noexcept : object_(std::move(object)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
    noexcept : object_(other.shared()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(std::shared_ptr<U> object)
    noexcept : object_(std::move(object)) {}

    // True when an object is held and it has not been destroyed.
    explicit operator bool() const noexcept { return object_ && !object_->IsDestroyed(); }
    // True when no object is held at all (a destroyed object still counts as held).
    [[nodiscard]] bool empty() const noexcept { return !object_; }

    [[nodiscard]] T& Get() const {
        if (!object_) {
            throw MissingReference(TypeName<T>(), MissingReference::Reason::Empty);
        }
        if (object_->IsDestroyed()) {
            throw MissingReference(DemangledName(typeid(*object_)), MissingReference::Reason::Destroyed);
        }
        return *object_;
    }
    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }

    // The object, or nullptr when empty or destroyed.
    [[nodiscard]] T* TryGet() const noexcept { return *this ? object_.get() : nullptr; }
    // The held object whatever its state, for the engine's own bookkeeping.
    [[nodiscard]] const std::shared_ptr<T>& shared() const noexcept { return object_; }

    // The same object as a U, or an empty handle when it is not one.
    template <class U>
    [[nodiscard]] Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(object_));
    }

    void Reset() noexcept { object_.reset(); }

    // Address of the Object base: the identity used by equality and hashing.
    [[nodiscard]] const Object* identity() const noexcept { return object_.get(); }

    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return identity() == other.identity();
    }
    bool operator==(std::nullptr_t) const noexcept { return !*this; }

private:
    std::shared_ptr<T> object_;
};

// A handle to an object from inside it, e.g. `RefOf(*this)` in a component.
template <class T>
requires std::derived_from<std::remove_const_t<T>, Object>
[[nodiscard]] Ref<T> RefOf(T& object) {
    return Ref<T>(std::static_pointer_cast<T>(object.shared_from_this()));
}

} // namespace plat

template <class T>
struct std::hash<plat::Ref<T>> {
    std::size_t operator()(const plat::Ref<T>& ref) const noexcept {
        return std::hash<const plat::Object*>{}(ref.identity());
    }
};
