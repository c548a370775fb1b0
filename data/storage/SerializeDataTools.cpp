/*
 * Converts between a tagged value and its bytes in a ByteBuffer. The type code is not part of
 * those bytes, so the caller has to keep it and pass the same one when reading back. The three
 * methods switch over the same codes and must change together, since EncodedSize predicts what
 * WriteDataByType will write without touching a buffer.
 */
#include "data/storage/SerializeDataTools.h"

namespace bingo {
namespace {

// A text's or byte run's count and its bytes; none past what the count holds.
std::optional<std::size_t> RunSize(std::size_t bytes) {
    // The count is 16 bits wide, so a longer run has no encoding. A run of 5 bytes takes 2 + 5 =
    // 7, and an empty one still takes 2.
    if (bytes > ByteBuffer::kMaxRunBytes) {
        return std::nullopt;
    }
    return sizeof(std::uint16_t) + bytes;
}

} // namespace

SerializeValue SerializeDataTools::ReadDataByType(SerializeDataType type, ByteBuffer& buffer) {
    switch (type) {
    case SerializeDataType::Long:
        return buffer.ReadLong();
    case SerializeDataType::Double:
        return buffer.ReadDouble();
    case SerializeDataType::String:
        return buffer.ReadString();
    case SerializeDataType::Bytes:
        return buffer.ReadBytes();
    case SerializeDataType::None:
        break;
    }
    // Reached for None and for a byte cast to a code outside the enum, with the buffer's position
    // unmoved.
    return std::monostate{};
}

bool SerializeDataTools::WriteDataByType(ByteBuffer& buffer, SerializeDataType type,
                                         const SerializeValue& data) {
    switch (type) {
    case SerializeDataType::Long:
        // The held type must match the code exactly and nothing is converted: an integer under the
        // Double code is refused, not written as a double.
        if (const auto* value = std::get_if<std::int64_t>(&data)) {
            buffer.WriteLong(*value);
            return true;
        }
        return false;
    case SerializeDataType::Double:
        if (const auto* value = std::get_if<double>(&data)) {
            buffer.WriteDouble(*value);
            return true;
        }
        return false;
    case SerializeDataType::String: {
        const auto* value = std::get_if<std::string>(&data);
        // The null test must come first, as it keeps a value of another type from being
        // dereferenced.
        return value != nullptr && buffer.WriteString(*value);
    }
    case SerializeDataType::Bytes: {
        const auto* value = std::get_if<std::vector<std::uint8_t>>(&data);
        return value != nullptr && buffer.WriteBytes(*value);
    }
    case SerializeDataType::None:
        break;
    }
    return false;
}

std::optional<std::size_t> SerializeDataTools::EncodedSize(SerializeDataType type,
                                                           const SerializeValue& data) {
    switch (type) {
    case SerializeDataType::Long:
        return std::holds_alternative<std::int64_t>(data) ? std::optional{sizeof(std::int64_t)}
                                                          : std::nullopt;
    case SerializeDataType::Double:
        return std::holds_alternative<double>(data) ? std::optional{sizeof(double)} : std::nullopt;
    case SerializeDataType::String: {
        const auto* value = std::get_if<std::string>(&data);
        // Counts bytes, not characters, so a text of two-byte UTF-8 letters counts double.
        return value != nullptr ? RunSize(value->size()) : std::nullopt;
    }
    case SerializeDataType::Bytes: {
        const auto* value = std::get_if<std::vector<std::uint8_t>>(&data);
        return value != nullptr ? RunSize(value->size()) : std::nullopt;
    }
    case SerializeDataType::None:
        break;
    }
    return std::nullopt;
}

} // namespace bingo
