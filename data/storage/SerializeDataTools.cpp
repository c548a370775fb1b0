#include "data/storage/SerializeDataTools.h"

namespace bingo {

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
    return std::monostate{};
}

bool SerializeDataTools::WriteDataByType(ByteBuffer& buffer, SerializeDataType type,
                                         const SerializeValue& data) {
    switch (type) {
    case SerializeDataType::Long:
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

} // namespace bingo
