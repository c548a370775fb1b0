#pragma once

#include "data/common/GameState.h"
#include "data/common/GameTaskState.h"
#include "data/common/GameTaskType.h"
#include "data/common/ItemType.h"
#include "data/common/RangeToolsItem.h"
#include "data/common/SpinWheelRewardType.h"
#include "data/common/ToolsItem.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/Field.h"

#include <concepts>
#include <string_view>

namespace bingo {

// The name by which the table description refers to a row class (its "table" element, its data asset and
// the "type" of a nested field) or to an enumeration (the "enumName" of an enum array). A row class of the
// configuration tables declares `static constexpr std::string_view kTableName`; the shared records and
// enumerations are named below, so that every user of the concepts sees the same names.
template <class T>
struct TableTypeName {};

template <class T>
requires requires {
    { T::kTableName } -> std::convertible_to<std::string_view>;
}
struct TableTypeName<T> {
    static constexpr std::string_view value = T::kTableName;
};

template <>
struct TableTypeName<ToolsItem> {
    static constexpr std::string_view value = "ToolsItem";
};
template <>
struct TableTypeName<RangeToolsItem> {
    static constexpr std::string_view value = "RangeToolsItem";
};
template <>
struct TableTypeName<ItemType> {
    static constexpr std::string_view value = "ItemType";
};
template <>
struct TableTypeName<GameState> {
    static constexpr std::string_view value = "GameState";
};
template <>
struct TableTypeName<GameTaskType> {
    static constexpr std::string_view value = "GameTaskType";
};
template <>
struct TableTypeName<GameTaskState> {
    static constexpr std::string_view value = "GameTaskState";
};
template <>
struct TableTypeName<SpinWheelRewardType> {
    static constexpr std::string_view value = "SpinWheelRewardType";
};

template <class T>
concept NamedTableType = requires {
    { TableTypeName<T>::value } -> std::convertible_to<std::string_view>;
};

// A class whose rows the table reader can build: its fields are described and it has a table name.
template <class T>
concept TableRow = DescribedRecord<T> && NamedTableType<T>;

// An enumeration that an enum array of the table data may name.
template <class T>
concept TableEnum = NamedEnum<T> && NamedTableType<T>;

template <NamedTableType T>
inline constexpr std::string_view kTableTypeName = TableTypeName<T>::value;

} // namespace bingo
