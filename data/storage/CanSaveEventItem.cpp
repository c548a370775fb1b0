/*
 * Turns one event into bytes and back through FieldBinary, which walks Fields(), so reordering
 * that list would change the layout of stored events.
 */
#include "data/storage/CanSaveEventItem.h"

#include "data/storage/FieldBinary.h"

#include <utility>

namespace bingo {

CanSaveEventItem::CanSaveEventItem(std::int32_t eventId, std::int32_t eventType, std::string eventData)
    : id(eventId), type(eventType), data(std::move(eventData)) {}

CanSaveEventItem::CanSaveEventItem(ByteBuffer& buffer) {
    FieldBinary::Read(*this, buffer);
}

bool CanSaveEventItem::SaveData(ByteBuffer& buffer) const {
    return FieldBinary::Write(*this, buffer);
}

} // namespace bingo
