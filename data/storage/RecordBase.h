#pragma once

#include "data/storage/GameDataBaseManger.h"
#include "data/storage/IGameDataBase.h"
#include "platform/core/WallClock.h"

#include <cstdint>
#include <string_view>

namespace bingo {

// The part every record line starts with: the record's local time, as a ByteBuffer string of the decimal
// digits of its ticks (100-nanosecond intervals since 0001-01-01 00:00:00 local time).
class RecordBase : public IGameDataBase {
public:
    // Local ticks; now when the record object is made.
    std::int64_t time;

    RecordBase();
    // Stamped with the given ticks: a table read makes every record with one reading of the clock.
    explicit RecordBase(std::int64_t stampTicks);

    void ReadLine(ByteBuffer& buffer) override;
    [[nodiscard]] bool WriteLine(ByteBuffer& buffer) const override;

    // Whether more than the given ticks have passed from time to now (a record from the future is not).
    [[nodiscard]] bool IsOlderThan(std::int64_t ageTicks, std::int64_t now) const;
    // Days as ticks, held to the range of 64 bits.
    [[nodiscard]] static std::int64_t DaysToTicks(int days);

    // Deletes, with save, every record of the table older than aleryDay days.
    template <class T>
    static void DeleteData(std::string_view databaseName, int aleryDay);
};

template <class T>
void RecordBase::DeleteData(std::string_view databaseName, int aleryDay) {
    const std::int64_t now = plat::WallClock::NowTicks();
    const std::int64_t maxAge = DaysToTicks(aleryDay);
    GameDataBaseManger::instance().DeleteData<T>(
        databaseName, [now, maxAge](const T& record) { return record.IsOlderThan(maxAge, now); }, true);
}

} // namespace bingo
