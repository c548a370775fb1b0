#pragma once

#include <cstdint>
#include <string_view>

namespace bingo {

// The type code of a stored value, one byte in the account file.
enum class SerializeDataType : std::uint8_t {
    None = 0,
    Long = 1,
    Double = 2,
    String = 3,
    Bytes = 4,
};

// True for the codes that carry a value (Long to Bytes).
[[nodiscard]] constexpr bool IsValueType(SerializeDataType type) {
    return type >= SerializeDataType::Long && type <= SerializeDataType::Bytes;
}

[[nodiscard]] constexpr std::string_view ToString(SerializeDataType type) {
    switch (type) {
    case SerializeDataType::None:
        return "None";
    case SerializeDataType::Long:
        return "Long";
    case SerializeDataType::Double:
        return "Double";
    case SerializeDataType::String:
        return "String";
    case SerializeDataType::Bytes:
        return "Bytes";
    }
    return "unknown";
}

} // namespace bingo
