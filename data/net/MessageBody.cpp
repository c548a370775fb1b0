#include "data/net/MessageBody.h"

#include "data/common/ByteBuffer.h"

namespace bingo {

std::optional<MessageBody> MessageBody::Parse(std::span<const std::uint8_t> body) {
    if (body.size() < kIdBytes) {
        return std::nullopt;
    }
    ByteBuffer reader(std::vector<std::uint8_t>(body.begin(), body.begin() + kIdBytes));
    return MessageBody{reader.ReadShort(), {body.begin() + kIdBytes, body.end()}};
}

std::vector<std::uint8_t> MessageBody::ToBytes() const {
    ByteBuffer writer;
    writer.WriteShort(id);
    std::vector<std::uint8_t> bytes = writer.ToBytes();
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

} // namespace bingo
