#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bingo {

// The row classes and enumerations that the table description may name, looked up by their table names.
class TableTypeRegistry {
public:
    TableTypeRegistry() = delete;

    [[nodiscard]] static bool IsRowClass(std::string_view name);
    [[nodiscard]] static bool IsEnum(std::string_view name);
    // The number of the value named valueName of the enumeration named enumName; none when either is unknown.
    [[nodiscard]] static std::optional<std::int32_t> EnumNumber(std::string_view enumName,
                                                                std::string_view valueName);
};

} // namespace bingo
