#pragma once

#include "toolkit/base/EqualsIgnoreCase.h"

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace bingo {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// An enumeration gets its names by declaring, in its own namespace right after it,
//     constexpr std::span<const EnumEntry<E>> EnumEntries(E);
// listing each named value once. The helpers below find it by argument-dependent lookup.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { EnumEntries(value) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

enum class LetterCase { Exact, Ignore };

template <class E>
requires std::is_enum_v<E>
[[nodiscard]] constexpr std::underlying_type_t<E> EnumNumber(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

template <NamedEnum E>
[[nodiscard]] constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumEntries(value)) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

// The value's name, or its number in decimal digits when no name belongs to it.
template <NamedEnum E>
[[nodiscard]] std::string EnumToText(E value) {
    if (const auto name = EnumName(value)) {
        return std::string(*name);
    }
    return std::to_string(EnumNumber(value));
}

// The value of that name; none for any other text (digit texts are not names).
template <NamedEnum E>
[[nodiscard]] constexpr std::optional<E> EnumFromName(std::string_view name,
                                                      LetterCase letterCase = LetterCase::Exact) {
    for (const auto& entry : EnumEntries(E{})) {
        if (letterCase == LetterCase::Exact ? entry.name == name : EqualsIgnoreCase(entry.name, name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace bingo
