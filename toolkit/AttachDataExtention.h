#pragma once

#include "framework/Util.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "toolkit/AttachedObject.h"
#include "toolkit/DataContaner.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace bingo {

namespace detail {

template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<plat::Ref<T>> : std::true_type {};
template <class T>
struct IsNullable<std::function<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};

// Handles to objects, stored as an AttachedObject so that they read back as handles to a base too.
template <class T>
struct ObjectHandle : std::false_type {};
template <AttachableClass U>
struct ObjectHandle<std::shared_ptr<U>> : std::true_type {
    using Class = U;
    static const std::shared_ptr<U>& Object(const std::shared_ptr<U>& handle) { return handle; }
};
template <AttachableClass U>
struct ObjectHandle<plat::Ref<U>> : std::true_type {
    using Class = U;
    static const std::shared_ptr<U>& Object(const plat::Ref<U>& handle) { return handle.shared(); }
};

template <class T>
concept Text = std::same_as<T, const char*> || std::same_as<T, char*> || std::same_as<T, std::string_view>;

} // namespace detail

// Named values on a node's scene object. Nothing happens, or the default comes back, for a null or
// destroyed node or an empty key. Reads add the container too, as writes do.
class AttachDataExtention {
public:
    // Text is stored as std::string; a handle to an object (std::shared_ptr or plat::Ref) as that object,
    // and an empty handle as null.
    template <class T>
    static void AddData(const plat::Ref<plat::Node>& obj, std::string_view key, T data) {
        if (DataContaner* container = ContainerOf(obj, key)) {
            container->contaner.insert_or_assign(std::string(key), ToStored(std::move(data)));
        }
    }

    // Stores a null under the key.
    static void AddNull(const plat::Ref<plat::Node>& obj, std::string_view key);

    // The value as a T; T{} when absent. An object reads as a handle to its class or to a base of it. A
    // stored value of another kind (or a null read as a plain value) is a cast failure: logged at level
    // Exception, and T{} comes back.
    template <class T>
    [[nodiscard]] static T GetData(const plat::Ref<plat::Node>& obj, std::string_view key) {
        DataContaner* container = ContainerOf(obj, key);
        if (container == nullptr) {
            return T{};
        }
        const auto found = container->contaner.find(key);
        if (found == container->contaner.end()) {
            return T{};
        }
        if (std::optional<T> value = StoredAs<T>(found->second)) {
            return *std::move(value);
        }
        if (!found->second.has_value() && detail::IsNullable<T>::value) {
            return T{};
        }
        LogCastFailure(key, found->second, plat::TypeName<T>());
        return T{};
    }

    static void RemoveData(const plat::Ref<plat::Node>& obj, std::string_view key);
    // Also true for a stored null.
    [[nodiscard]] static bool HasData(const plat::Ref<plat::Node>& obj, std::string_view key);

private:
    [[nodiscard]] static DataContaner* ContainerOf(const plat::Ref<plat::Node>& obj, std::string_view key);
    template <class T>
    [[nodiscard]] static std::any ToStored(T data) {
        if constexpr (detail::Text<T>) {
            if constexpr (std::is_pointer_v<T>) {
                if (data == nullptr) {
                    return {};
                }
            }
            return std::string(data);
        } else if constexpr (detail::ObjectHandle<T>::value) {
            const auto& object = detail::ObjectHandle<T>::Object(data);
            return object ? std::any(AttachedObject(object)) : std::any();
        } else {
            return std::any(std::move(data));
        }
    }

    template <class T>
    [[nodiscard]] static std::optional<T> StoredAs(const std::any& stored) {
        if constexpr (detail::ObjectHandle<T>::value) {
            const auto* object = std::any_cast<AttachedObject>(&stored);
            if (object == nullptr) {
                return std::nullopt;
            }
            auto shared = object->As<typename detail::ObjectHandle<T>::Class>();
            return shared ? std::optional<T>(T(std::move(*shared))) : std::nullopt;
        } else {
            const T* value = std::any_cast<T>(&stored);
            return value ? std::optional<T>(*value) : std::nullopt;
        }
    }

    static void LogCastFailure(std::string_view key, const std::any& stored, const std::string& wanted);
};

} // namespace bingo
