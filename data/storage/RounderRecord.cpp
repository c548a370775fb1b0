/*
 * Keeps the points of offline rounds as time-stamped records and adds up the recent ones. Insert
 * relies on the default constructor for the stamp, and GetPointOfflinePoint later compares that
 * stamp with the clock.
 */
#include "data/storage/RounderRecord.h"

#include "data/storage/FieldBinary.h"
#include "data/storage/GameDataBaseManger.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"

#include <memory>

namespace bingo {
namespace {

constexpr std::int64_t kCountedAge = 24 * plat::LocalDateTime::kTicksPerHour;

} // namespace

void RounderRecord::ReadLine(ByteBuffer& buffer) {
    RecordBase::ReadLine(buffer);
    FieldBinary::Read(*this, buffer);
}

bool RounderRecord::WriteLine(ByteBuffer& buffer) const {
    // The order must match ReadLine: time first, then Fields(). If the time fails, the fields are
    // not written and the caller gets false.
    return RecordBase::WriteLine(buffer) && FieldBinary::Write(*this, buffer);
}

void RounderRecord::Insert(std::int32_t point) {
    auto line = std::make_shared<RounderRecord>();
    line->point = point;
    GameDataBaseManger::instance().InsertData(dataBaseName, std::move(line), true);
}

std::int64_t RounderRecord::GetPointOfflinePoint(bool isDelete) {
    GameDataBaseManger& dataBase = GameDataBaseManger::instance();
    const RecordListPtr<RounderRecord> table = dataBase.ReadData<RounderRecord>(dataBaseName);
    if (!table || table->empty()) {
        return 0;
    }
    const std::int64_t now = plat::WallClock::NowTicks();
    std::int64_t sum = 0;
    for (const auto& record : *table) {
        // The test is strict: a record exactly 24 hours old still counts, and so does one stamped
        // later than now.
        if (record && !record->IsOlderThan(kCountedAge, now)) {
            sum += record->point;
        }
    }
    if (isDelete) {
        dataBase.CleranDB(dataBaseName);
    }
    return sum;
}

} // namespace bingo
