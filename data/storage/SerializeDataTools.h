#pragma once

#include "data/common/ByteBuffer.h"
#include "data/storage/SerializeDataType.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace bingo {

// One stored value: nothing, a 64-bit integer, a double, a UTF-8 text or a byte array.
using SerializeValue =
    std::variant<std::monostate, std::int64_t, double, std::string, std::vector<std::uint8_t>>;

// Reads and writes one value by its type code, in the encodings of ByteBuffer.
class SerializeDataTools {
public:
    // The value of the type read from the buffer; nothing, reading nothing, for None and unknown codes.
    // A buffer with too few bytes left throws ByteBuffer::EndOfDataError.
    [[nodiscard]] static SerializeValue ReadDataByType(SerializeDataType type, ByteBuffer& buffer);

    // Writes the value by the type code. Writes nothing and answers false for None and unknown codes, for a
    // value that is not of the code's type, and for a text or byte run too long to count.
    [[nodiscard]] static bool WriteDataByType(ByteBuffer& buffer, SerializeDataType type,
                                              const SerializeValue& data);

    // The bytes WriteDataByType writes for the value; none exactly when it writes nothing.
    [[nodiscard]] static std::optional<std::size_t> EncodedSize(SerializeDataType type,
                                                                const SerializeValue& data);
};

} // namespace bingo
