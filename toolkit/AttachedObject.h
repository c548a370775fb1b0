#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace bingo {

// Classes whose objects an AttachedObject keeps.
template <class U>
concept AttachableClass = std::is_class_v<U> && !std::is_const_v<U>;

// An object kept by a named value, readable as a shared handle to its own class or to any public base of
// it. Only the storing side knows the class, so a read of a base throws the object's pointer and catches
// it as a pointer to the base: the language's own derived-to-base conversion, for any class. Reads of the
// object's own class take no exception.
class AttachedObject {
public:
    template <AttachableClass U>
    explicit AttachedObject(std::shared_ptr<U> object)
        : object_(std::move(object)), class_(&typeid(U)), throwPointer_(&ThrowPointer<U>) {}

    // The object as a T, sharing its ownership; none when T is neither its class nor a public base of it.
    template <class T>
    [[nodiscard]] std::optional<std::shared_ptr<T>> As() const {
        if (*class_ == typeid(T)) {
            return std::shared_ptr<T>(object_, static_cast<T*>(object_.get()));
        }
        try {
            throwPointer_(object_.get());
        } catch (T* base) {
            return std::shared_ptr<T>(object_, base);
        } catch (...) {
        }
        return std::nullopt;
    }

    [[nodiscard]] const std::type_info& objectClass() const { return *class_; }

private:
    template <class U>
    [[noreturn]] static void ThrowPointer(void* object) {
        throw static_cast<U*>(object);
    }

    std::shared_ptr<void> object_;
    const std::type_info* class_;
    void (*throwPointer_)(void*);
};

} // namespace bingo
