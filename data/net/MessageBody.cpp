/*
 * Converts between a body's bytes and its id and payload; Parse leaves the reading to ParseView
 * and adds the copy that lets the message outlive the received bytes.
 */
#include "data/net/MessageBody.h"

#include "data/common/ByteBuffer.h"

namespace bingo {

std::optional<MessageBody> MessageBody::Parse(std::span<const std::uint8_t> body) {
    const std::optional<View> view = ParseView(body);
    if (!view) {
        return std::nullopt;
    }
    return MessageBody{view->id, {view->payload.begin(), view->payload.end()}};
}

std::vector<std::uint8_t> MessageBody::ToBytes() const {
    ByteBuffer writer;
    writer.WriteShort(id);
    std::vector<std::uint8_t> bytes = writer.ToBytes();
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

} // namespace bingo
