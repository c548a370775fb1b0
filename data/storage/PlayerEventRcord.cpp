/*
 * Turns a player event into one table line and back, and offers static calls that add, find and
 * purge events in the open user's table. The base part of the line comes first and this class's
 * fields second, and reading and writing must keep that same order. The static calls go through
 * GameDataBaseManger, so they find and change nothing while no user is open.
 */
#include "data/storage/PlayerEventRcord.h"

#include "data/storage/FieldBinary.h"
#include "data/storage/GameDataBaseManger.h"

#include <memory>
#include <utility>

namespace bingo {

void PlayerEventRcord::ReadLine(ByteBuffer& buffer) {
    RecordBase::ReadLine(buffer);
    FieldBinary::Read(*this, buffer);
}

bool PlayerEventRcord::WriteLine(ByteBuffer& buffer) const {
    return RecordBase::WriteLine(buffer) && FieldBinary::Write(*this, buffer);
}

void PlayerEventRcord::InserData(PlayerEvent eventType, std::string data, bool isSave) {
    auto line = std::make_shared<PlayerEventRcord>();
    line->eventType = eventType;
    line->data = std::move(data);
    GameDataBaseManger::instance().InsertData(dataBaseName, std::move(line), isSave);
}

RecordListPtr<PlayerEventRcord> PlayerEventRcord::GetEventsByType(PlayerEvent eventType) {
    return GameDataBaseManger::instance().ReadData<PlayerEventRcord>(
        dataBaseName, [eventType](const PlayerEventRcord& record) { return record.eventType == eventType; });
}

void PlayerEventRcord::Delete(int day, PlayerEvent eventType) {
    // Read once, so that every record is measured against the same moment.
    const std::int64_t now = plat::WallClock::NowTicks();
    const std::int64_t maxAge = DaysToTicks(day);
    // DeleteData rewrites the file whenever the table had records, even if none matched.
    GameDataBaseManger::instance().DeleteData<PlayerEventRcord>(
        dataBaseName,
        [=](const PlayerEventRcord& record) {
            const bool ofTheKind = eventType == PlayerEvent::None || record.eventType == eventType;
            return ofTheKind && record.IsOlderThan(maxAge, now);
        },
        true);
}

void PlayerEventRcord::Save() {
    GameDataBaseManger::instance().SaveData<PlayerEventRcord>(dataBaseName);
}

} // namespace bingo
