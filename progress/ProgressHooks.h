#pragma once

#include "data/common/ItemType.h"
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

// What the post-round chain pays and collects, told as it happens to an observer such as a headless
// round player's recorder. Every slot is empty by default, and an empty slot is not called.
struct ChainObserverHooks {
    // The summary's pay-out: coins and gems paid, the round's XP (after DoubleXp), power-up units spread.
    std::function<void(std::int32_t coin, std::int32_t gem, std::int32_t xp, std::int32_t power)> OnPayOut;
    // A drawn box reward shows, and later its data change is made (at once, by its XP step or at the close).
    std::function<void(ItemType kind, std::int32_t count)> OnBoxReward;
    std::function<void(ItemType kind, std::int32_t count)> OnBoxRewardApplied;
    // The level-up screen pays the level's reward.
    std::function<void(std::int32_t level, std::int32_t coin, std::int32_t gem, std::int32_t power)>
        OnLevelUpPay;
    // A puzzle piece is collected; the map's completion reward is paid.
    std::function<void(std::int32_t piece)> OnMapPiece;
    std::function<void(std::int32_t coin, std::int32_t gem)> OnMapReward;
    // The step board's head picture lands on step (from 1); kind None and amount 0 on a step without reward.
    std::function<void(std::int32_t step, ItemType kind, std::int32_t amount)> OnBoardLanding;
};

// The post-round screens' calls up into the subsystems above them. The season slots are installed by the
// season manager when it starts, or by a test; the chain observer by whoever watches the chain. Fresh
// defaults come with a fresh instance (SingletonRegistry::DestroyAll). Main thread only.
class ProgressHooks : public SingleSysObj<ProgressHooks> {
public:
    ProgressHooks();

    [[nodiscard]] static SeasonStandingHooks& seasonStanding() { return instance().seasonStanding_; }
    [[nodiscard]] static ChainObserverHooks& chainObserver() { return instance().chainObserver_; }

    // Puts every slot back to its default.
    void Reset();

private:
    SeasonStandingHooks seasonStanding_;
    ChainObserverHooks chainObserver_;
};

} // namespace bingo
