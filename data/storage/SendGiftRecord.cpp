/*
 * Stores sent gifts and numbers them through one shared counter, _nowIndex. Making a record
 * advances the counter, reading a table first resets it from the head, and writing puts its
 * current value back there. Reading must therefore come before a new record is made, or the reset
 * would undo the number just given out.
 */
#include "data/storage/SendGiftRecord.h"

#include "data/storage/FieldBinary.h"
#include "data/storage/GameDataBaseManger.h"
#include "platform/core/WallClock.h"

#include <memory>
#include <tuple>
#include <utility>

namespace bingo {
namespace {

// The head is read only from a table long enough to hold one.
constexpr std::int32_t kHeadBytes = 4;

// Advances the counter and returns it. After a head of 5, three records read get 6, 7 and 8, and
// the next new gift gets 9; at kMaxRecordId the next id is 0.
std::int32_t NextRecordId() {
    SendGiftRecord::_nowIndex =
        SendGiftRecord::_nowIndex >= SendGiftRecord::kMaxRecordId ? 0 : SendGiftRecord::_nowIndex + 1;
    return SendGiftRecord::_nowIndex;
}

} // namespace

// Delegates rather than numbering here, so that each object draws exactly one id.
SendGiftRecord::SendGiftRecord() : SendGiftRecord(plat::WallClock::NowTicks()) {}

SendGiftRecord::SendGiftRecord(std::int64_t stampTicks) : RecordBase(stampTicks), recordId(NextRecordId()) {}

void SendGiftRecord::ReadLine(ByteBuffer& buffer) {
    RecordBase::ReadLine(buffer);
    FieldBinary::Read(*this, buffer);
}

// recordId is not in Fields(), so it never reaches the line.
bool SendGiftRecord::WriteLine(ByteBuffer& buffer) const {
    return RecordBase::WriteLine(buffer) && FieldBinary::Write(*this, buffer);
}

void SendGiftRecord::ReadHead(ByteBuffer& buffer) {
    // The length test covers the whole table, not the bytes left, so this must be the first read
    // from the buffer.
    _nowIndex = buffer.dataLength() >= kHeadBytes ? buffer.ReadInt() : 0;
}

void SendGiftRecord::WriteHead(ByteBuffer& buffer) {
    buffer.WriteInt(_nowIndex);
}

void SendGiftRecord::Intert(std::string gameId, ItemType type, std::int32_t count, std::string data,
                            bool isSave) {
    GameDataBaseManger& dataBase = GameDataBaseManger::instance();
    // Leaves before a record is made, so a call made too early uses up no id.
    if (!dataBase.isInited()) {
        return;
    }
    // Reading the table renumbers from its head: read it first, so that the new id follows those read.
    std::ignore = dataBase.ReadData<SendGiftRecord>(dataBaseName);
    auto line = std::make_shared<SendGiftRecord>();
    line->gameId = std::move(gameId);
    line->type = type;
    line->count = count;
    line->data = std::move(data);
    dataBase.InsertData(dataBaseName, std::move(line), isSave);
}

void SendGiftRecord::Save() {
    GameDataBaseManger::instance().SaveData<SendGiftRecord>(dataBaseName);
}

RecordListPtr<SendGiftRecord> SendGiftRecord::GetAllRecords() {
    return GameDataBaseManger::instance().ReadData<SendGiftRecord>(dataBaseName);
}

RecordListPtr<SendGiftRecord> SendGiftRecord::GetRecord(ItemType type) {
    return GameDataBaseManger::instance().ReadData<SendGiftRecord>(
        dataBaseName, [type](const SendGiftRecord& record) { return record.type == type; });
}

// The id must come from a record read or added in this run, because the same stored gift can get
// another number when the table is read again.
void SendGiftRecord::DeleteRecordById(std::int32_t recordId, bool isSave) {
    GameDataBaseManger::instance().DeleteData<SendGiftRecord>(
        dataBaseName, [recordId](const SendGiftRecord& record) { return record.recordId == recordId; },
        isSave);
}

void SendGiftRecord::Delete(int day, bool isSave) {
    RecordBase::DeleteData<SendGiftRecord>(dataBaseName, day);
    if (isSave) {
        Save();
    }
}

void SendGiftRecord::Clearn() {
    GameDataBaseManger::instance().CleranDB(dataBaseName);
}

} // namespace bingo
