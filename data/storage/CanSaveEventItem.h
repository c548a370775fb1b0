#pragma once

#include "data/common/ByteBuffer.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace bingo {

// One pending event: its id within the account, its kind and its data text. Stored as its fields in order:
// id and type as ints, data as a ByteBuffer string.
struct CanSaveEventItem {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::string data;

    CanSaveEventItem() = default;
    CanSaveEventItem(std::int32_t eventId, std::int32_t eventType, std::string eventData);
    // Reads one item. Throws ByteBuffer::EndOfDataError when the data ends inside it.
    explicit CanSaveEventItem(ByteBuffer& buffer);

    // Writes one item; false when data is too long to count (the buffer then holds part of the item).
    [[nodiscard]] bool SaveData(ByteBuffer& buffer) const;

    bool operator==(const CanSaveEventItem&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("id", &CanSaveEventItem::id), Field("type", &CanSaveEventItem::type),
                          Field("data", &CanSaveEventItem::data)};
    }
};

} // namespace bingo
