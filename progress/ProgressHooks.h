#pragma once

#include "data/net/p43_respone.h"
#include "framework/SingleSysObj.h"
#include "platform/core/Delegate.h"
#include "progress/SelfRankInfo.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace bingo {

// The season manager, RankDataManager, and its clock, TournamentTimeManager. The defaults are silent: no
// standing stored yet, no previous ranking, and a clock that never ticks.
struct SeasonStandingHooks {
    using TimeListener = plat::Delegate<void(std::int32_t secondsLeft)>;

    std::function<SelfRankInfo()> sefRankinfo;
    // The previous ranking answer; none when no ranking was received.
    std::function<std::optional<p43_respone>()> lastRoundRankList;
    // Adds or removes (by equality) a listener of the clock's once-a-second ticks.
    std::function<void(const TimeListener& listener)> AddTimeUpdate;
    std::function<void(const TimeListener& listener)> RemoveTimeUpdate;
};

// The post-round screens' calls up into the subsystems above them. The season slots are installed by the
// season manager when it starts, or by a test. Fresh defaults come with a fresh instance
// (SingletonRegistry::DestroyAll). Main thread only.
class ProgressHooks : public SingleSysObj<ProgressHooks> {
public:
    ProgressHooks();

    [[nodiscard]] static SeasonStandingHooks& seasonStanding() { return instance().seasonStanding_; }

    // Puts every slot back to its default.
    void Reset();

private:
    SeasonStandingHooks seasonStanding_;
};

} // namespace bingo
