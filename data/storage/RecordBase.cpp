/*
 * Stores a record's time as decimal text and judges its age in 64-bit ticks. ReadLine and
 * WriteLine handle the part that comes before a derived type's own fields. DeleteData turns days
 * into a limit with DaysToTicks and tests records with IsOlderThan.
 */
#include "data/storage/RecordBase.h"

#include "data/storage/FieldBinary.h"
#include "platform/core/LocalDateTime.h"
#include "toolkit/base/ParseNumber.h"

#include <limits>
#include <optional>
#include <string>

namespace bingo {

RecordBase::RecordBase() : RecordBase(plat::WallClock::NowTicks()) {}

RecordBase::RecordBase(std::int64_t stampTicks) : time(stampTicks) {}

void RecordBase::ReadLine(ByteBuffer& buffer) {
    const std::string text = FieldBinary::ReadWholeString(buffer);
    const std::optional<std::int64_t> ticks = ParseNumber<std::int64_t>(text);
    if (!ticks) {
        throw LineError("the time of a record is not a whole number: \"" + text + "\"");
    }
    // Set only after the whole text has parsed, so a failed line leaves the stamp from
    // construction in place.
    time = *ticks;
}

bool RecordBase::WriteLine(ByteBuffer& buffer) const {
    return buffer.WriteString(std::to_string(time));
}

bool RecordBase::IsOlderThan(std::int64_t ageTicks, std::int64_t now) const {
    std::int64_t age = 0;
    if (__builtin_sub_overflow(now, time, &age)) {
        // Only a time far before now (older than any age) or far after it (not old) overflows.
        return time < 0;
    }
    return age > ageTicks;
}

std::int64_t RecordBase::DaysToTicks(int days) {
    std::int64_t ticks = 0;
    // A day is 864,000,000,000 ticks, so the product stops fitting above 10,675,199 days and is
    // clamped by the sign of days.
    if (__builtin_mul_overflow(static_cast<std::int64_t>(days), plat::LocalDateTime::kTicksPerDay, &ticks)) {
        return days < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return ticks;
}

} // namespace bingo
