#pragma once

#include "platform/core/LocalDateTime.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/NullableText.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// The one description of the record classes that the game reads and writes by member name: the JSON mapping
// (FieldJson.h) and every other reader or writer by member name work from it. A record declares its fields
// once, next to its members:
//
//     struct CardReward {
//         std::int32_t level = 0;
//         std::int32_t count = 1;
//         static constexpr auto Fields() {
//             return std::tuple{Field("level", &CardReward::level), Field("count", &CardReward::count)};
//         }
//     };
//
// Enumeration members need names (see EnumNames.h) and say whether they are written by number or by name.

namespace bingo {

enum class FieldKind {
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    NullableString,
    Enum,
    DateTime, // plat::LocalDateTime
    Record,   // a described record, nested
    List,     // std::vector of any kind
    Optional  // std::optional of any kind: an absent value
};

enum class EnumForm { Number, Name };

template <class T>
concept DescribedRecord = std::is_class_v<T> && requires {
    T::Fields();
};

namespace field_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
consteval FieldKind KindOf() {
    if constexpr (std::same_as<T, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::same_as<T, std::int32_t>) {
        return FieldKind::Int32;
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return FieldKind::Int64;
    } else if constexpr (std::same_as<T, float>) {
        return FieldKind::Float;
    } else if constexpr (std::same_as<T, double>) {
        return FieldKind::Double;
    } else if constexpr (std::same_as<T, std::string>) {
        return FieldKind::String;
    } else if constexpr (std::same_as<T, NullableText>) {
        return FieldKind::NullableString;
    } else if constexpr (NamedEnum<T>) {
        return FieldKind::Enum;
    } else if constexpr (std::same_as<T, plat::LocalDateTime>) {
        return FieldKind::DateTime;
    } else if constexpr (IsVector<T>::value || IsOptional<T>::value) {
        KindOf<typename T::value_type>(); // the element must be a field type too
        return IsVector<T>::value ? FieldKind::List : FieldKind::Optional;
    } else if constexpr (DescribedRecord<T>) {
        return FieldKind::Record;
    } else {
        static_assert(kUnsupported<T>,
                      "a field must be bool, int32, int64, float, double, text, a named enum, "
                      "a local date-time, a described record, or a vector or optional of those");
    }
}

} // namespace field_detail

// The kind of a member type; a compile error for types no field may have.
template <class T>
inline constexpr FieldKind FieldKindOf = field_detail::KindOf<T>();

// One described member: its key, the member it reaches and, for enumerations, the written form (reading
// accepts both forms).
template <class Record, class Member>
struct Field {
    using MemberType = Member;
    static constexpr FieldKind kind = FieldKindOf<Member>;

    constexpr Field(std::string_view fieldName, Member Record::*fieldMember, EnumForm form = EnumForm::Number)
        : name(fieldName), member(fieldMember), enumForm(form) {}

    std::string_view name;
    Member Record::*member;
    EnumForm enumForm;
};

// Calls visit(field) for each described field of T, in declaration order.
template <DescribedRecord T, class Visitor>
constexpr void ForEachField(Visitor&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, T::Fields());
}

} // namespace bingo
