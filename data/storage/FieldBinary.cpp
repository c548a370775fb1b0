#include "data/storage/FieldBinary.h"

#include <vector>

namespace bingo {

std::string FieldBinary::ReadWholeString(ByteBuffer& buffer) {
    constexpr int kBitsPerByte = 8;
    constexpr std::uint16_t kLowByte = 0xFF;
    const std::uint16_t count = buffer.ReadShort();
    if (count > buffer.dataLength() - buffer.readPos()) {
        throw ByteBuffer::EndOfDataError("a text runs past the end of the data");
    }
    // Decoded by ByteBuffer itself, so that ill-formed UTF-8 reads the same here as everywhere else.
    std::vector<std::uint8_t> run;
    run.reserve(sizeof(count) + count);
    run.push_back(static_cast<std::uint8_t>(count & kLowByte));
    run.push_back(static_cast<std::uint8_t>(count >> kBitsPerByte));
    for (std::uint16_t index = 0; index < count; ++index) {
        run.push_back(buffer.ReadByte());
    }
    ByteBuffer text(std::move(run));
    return text.ReadString();
}

} // namespace bingo
