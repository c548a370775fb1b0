/*
 * Weighted random choice and calendar arithmetic, the two helpers that need no template.
 */
#include "toolkit/base/SomeExtend.h"

#include <cstdint>
#include <functional>

namespace bingo {

int SomeExtend::RandomGetIndexByProbability(std::span<const float> p) {
    if (p.empty()) {
        return 0;
    }
    const float total = Sum(p, std::plus<float>());
    const float r = plat::Random::Range(0.0F, total);
    float runningSum = 0.0F;
    for (std::size_t i = 0; i < p.size(); ++i) {
        runningSum += p[i];
        // With weights 1 and 3 the total is 4; a draw of 2.5 passes the running sum 1 and stops at
        // 4, giving index 1.
        if (r <= runningSum) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

plat::LocalDateTime SomeExtend::GetWeekStartTime(const plat::LocalDateTime& now) {
    using Time = plat::LocalDateTime;
    // Wednesday 10:00 is 3 days and 10 hours past the week's start.
    const std::int64_t sinceWeekStart = static_cast<std::int64_t>(now.dayOfWeek()) * Time::kTicksPerDay +
                                        now.hour * Time::kTicksPerHour + now.minute * Time::kTicksPerMinute +
                                        now.second * Time::kTicksPerSecond;
    return now.AddTicks(-sinceWeekStart);
}

} // namespace bingo
