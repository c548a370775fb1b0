#pragma once

#include "framework/Util.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "toolkit/DataContaner.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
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

} // namespace detail

// Named values on a node's scene object. Nothing happens, or the default comes back, for a null or
// destroyed node or an empty key. Reads add the container too, as writes do.
class AttachDataExtention {
public:
    template <class T>
    static void AddData(const plat::Ref<plat::Node>& obj, std::string_view key, T data) {
        if (DataContaner* container = ContainerOf(obj, key)) {
            container->contaner.insert_or_assign(std::string(key), std::any(std::move(data)));
        }
    }

    // Stores a null under the key.
    static void AddNull(const plat::Ref<plat::Node>& obj, std::string_view key);

    // The value as a T; T{} when absent. A stored value of another kind (or a null read as a plain value)
    // is a cast failure: logged at level Exception, and T{} comes back.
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
        if (const T* value = std::any_cast<T>(&found->second)) {
            return *value;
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
    static void LogCastFailure(std::string_view key, const std::any& stored, const std::string& wanted);
};

} // namespace bingo
