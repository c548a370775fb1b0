#pragma once

#include "data/common/ByteBuffer.h"
#include "data/config/SampleCodeTools.h"
#include "data/config/TableDescription.h"
#include "data/config/TableTypeName.h"
#include "data/config/TableTypeRegistry.h"
#include "toolkit/base/Field.h"
#include "toolkit/base/NullableText.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace bingo {

// Reads rows of the table data: each row is the fields of its table element in order, each value read by
// the element's "type" and "count" and then set on the row class's field of the element's "name". Every
// failure is logged and fails the row; the caller decides what a failed row means for its table.
class TableRowReader {
public:
    // Rows nest rows (a room's rewards are item stacks); no table nests deeper than a few levels, and a
    // description whose row classes contain each other must not read without end.
    static constexpr int kMaxNestingDepth = 8;

    // Both are borrowed for the reader's lifetime.
    TableRowReader(ByteBuffer& buffer, const TableDescription& description);

    // One row of class T laid out by the table element tableName, numbered row (from 1) in the messages.
    template <TableRow T>
    [[nodiscard]] std::optional<T> ReadRow(std::string_view tableName, std::int32_t row) {
        return ReadRowAt<T>(tableName, row, 0);
    }

private:
    struct EnumList {
        std::string enumName;
        std::vector<std::int32_t> numbers;
    };
    // A base value as the data holds it; a single "enum" is its number.
    using Value = std::variant<std::int32_t, float, std::string, std::vector<std::int32_t>,
                               std::vector<float>, std::vector<std::string>, EnumList>;

    // The field being read, for the messages.
    struct FieldSite {
        const TableDescription::Field& described;
        std::string_view className;
        std::int32_t row;
        std::int32_t column; // from 1
        int depth;
    };

    template <TableRow T>
    [[nodiscard]] std::optional<T> ReadRowAt(std::string_view tableName, std::int32_t row, int depth);
    template <TableRow T>
    [[nodiscard]] bool ReadField(T& target, const FieldSite& site);
    template <class M>
    [[nodiscard]] bool ReadMember(M& member, const FieldSite& site, bool isArray);
    template <class M>
    [[nodiscard]] bool ReadNestedMember(M& member, const FieldSite& site,
                                        std::optional<std::uint16_t> length);
    template <TableRow R>
    [[nodiscard]] std::optional<R> ReadNestedRow(const FieldSite& site);
    // Sets the member from the value when it fits the member's type; the value is moved from only then.
    template <class M>
    [[nodiscard]] static bool Assign(M& member, Value& value);

    // The array length that precedes an array's elements; none, logged, when the data ends.
    [[nodiscard]] std::optional<std::uint16_t> ReadLength();
    // None for type words that cannot be read, for an enum array without a known enumeration, and for data
    // that ends inside the value (logged).
    [[nodiscard]] std::optional<Value> ReadBaseValue(const TableDescription::Field& described,
                                                     std::optional<std::uint16_t> length);
    // The "count" attribute as a decimal number, 1 when absent; none when it is not a decimal number.
    [[nodiscard]] static std::optional<std::int32_t> ParseCount(const std::optional<std::string>& count);

    static void LogBadCount(const FieldSite& site);
    static void LogMissingField(const FieldSite& site);
    static void LogNoValue(const FieldSite& site);
    static void LogTooDeep(const FieldSite& site);
    static void LogTypeError(const FieldSite& site, std::string_view valueText, std::string_view valueType);
    static void LogTypeError(const FieldSite& site, const Value& value);

    ByteBuffer& buffer_;
    const TableDescription& description_;
};

template <TableRow T>
std::optional<T> TableRowReader::ReadRowAt(std::string_view tableName, std::int32_t row, int depth) {
    const auto* fields = description_.FieldsOf(tableName);
    if (fields == nullptr) {
        return std::nullopt;
    }
    T target{};
    std::int32_t column = 0;
    for (const auto& described : *fields) {
        ++column;
        if (!ReadField(target, FieldSite{described, kTableTypeName<T>, row, column, depth})) {
            return std::nullopt;
        }
    }
    return target;
}

template <TableRow T>
bool TableRowReader::ReadField(T& target, const FieldSite& site) {
    const auto count = ParseCount(site.described.count);
    if (!count) {
        LogBadCount(site);
        return false;
    }
    bool found = false;
    bool read = false;
    ForEachField<T>([&](const auto& field) {
        if (found || field.name != site.described.name) {
            return;
        }
        found = true;
        read = ReadMember(target.*field.member, site, *count != 1);
    });
    if (!found) {
        LogMissingField(site);
        return false;
    }
    return read;
}

template <class M>
bool TableRowReader::ReadMember(M& member, const FieldSite& site, bool isArray) {
    std::optional<std::uint16_t> length;
    if (isArray) {
        length = ReadLength();
        if (!length) {
            LogNoValue(site);
            return false;
        }
    }
    if (!SampleCodeTools::IsBaseType(site.described.type)) {
        return ReadNestedMember(member, site, length);
    }
    auto value = ReadBaseValue(site.described, length);
    if (!value) {
        LogNoValue(site);
        return false;
    }
    if (!Assign(member, *value)) {
        LogTypeError(site, *value);
        return false;
    }
    return true;
}

template <class M>
bool TableRowReader::ReadNestedMember(M& member, const FieldSite& site, std::optional<std::uint16_t> length) {
    constexpr FieldKind kind = FieldKindOf<M>;
    if constexpr (kind == FieldKind::Record && TableRow<M>) {
        if (!length && kTableTypeName<M> == site.described.type) {
            auto nested = ReadNestedRow<M>(site);
            if (!nested) {
                return false;
            }
            member = std::move(*nested);
            return true;
        }
    } else if constexpr (kind == FieldKind::List) {
        using Element = typename M::value_type;
        if constexpr (TableRow<Element>) {
            if (length && kTableTypeName<Element> == site.described.type) {
                M rows;
                for (std::uint16_t index = 0; index < *length; ++index) {
                    auto nested = ReadNestedRow<Element>(site);
                    if (!nested) {
                        return false;
                    }
                    rows.push_back(std::move(*nested));
                }
                member = std::move(rows);
                return true;
            }
        }
    }
    if (!TableTypeRegistry::IsRowClass(site.described.type)) {
        LogNoValue(site);
        return false;
    }
    const std::string valueType = site.described.type + (length ? "[]" : "");
    LogTypeError(site, valueType, valueType);
    return false;
}

template <TableRow R>
std::optional<R> TableRowReader::ReadNestedRow(const FieldSite& site) {
    if (site.depth >= kMaxNestingDepth) {
        LogTooDeep(site);
        LogNoValue(site);
        return std::nullopt;
    }
    auto nested = ReadRowAt<R>(site.described.type, site.row, site.depth + 1);
    if (!nested) {
        LogNoValue(site);
    }
    return nested;
}

template <class M>
bool TableRowReader::Assign(M& member, Value& value) {
    return std::visit(
        [&member](auto& held) {
            using Held = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::same_as<Held, std::int32_t>) {
                if constexpr (std::same_as<M, std::int32_t>) {
                    member = held;
                    return true;
                } else if constexpr (std::is_enum_v<M>) {
                    member = static_cast<M>(held); // a single "enum" is set as the enumeration's number
                    return true;
                }
            } else if constexpr (std::same_as<Held, float>) {
                if constexpr (std::same_as<M, float>) {
                    member = held;
                    return true;
                }
            } else if constexpr (std::same_as<Held, std::string>) {
                if constexpr (std::same_as<M, std::string> || std::same_as<M, NullableText>) {
                    member = M(std::move(held));
                    return true;
                }
            } else if constexpr (std::same_as<Held, std::vector<std::string>>) {
                if constexpr (std::same_as<M, std::vector<std::string>>) {
                    member = std::move(held);
                    return true;
                } else if constexpr (std::same_as<M, std::vector<NullableText>>) {
                    member.assign(std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
                    return true;
                }
            } else if constexpr (std::same_as<Held, EnumList>) {
                if constexpr (FieldKindOf<M> == FieldKind::List) {
                    using Element = typename M::value_type;
                    if constexpr (TableEnum<Element>) {
                        if (kTableTypeName<Element> == held.enumName) {
                            M values;
                            values.reserve(held.numbers.size());
                            std::ranges::transform(
                                held.numbers, std::back_inserter(values),
                                [](std::int32_t number) { return static_cast<Element>(number); });
                            member = std::move(values);
                            return true;
                        }
                    }
                }
            } else if constexpr (std::same_as<M, Held>) { // the int and float lists
                member = std::move(held);
                return true;
            }
            return false;
        },
        value);
}

} // namespace bingo
