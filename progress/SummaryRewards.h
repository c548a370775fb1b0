#pragma once

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/common/ToolsItemPro.h"
#include "data/config/GameLevelConfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace bingo {

// The round summary's rules without its screen: what a round pays, the round statistics, the pay-out, the
// experience credit with its level-up, and the reward box's draw and its application without animation.
// Main thread only.
class SummaryRewards {
public:
    // Item kind to count; an absent kind counts 0.
    using Tally = std::map<ItemType, std::int32_t>;

    // What the reward computation works from.
    struct Round {
        Tally tally; // the kinds the summary reads (Coin, Diamond, Xp, Power, Box, Bingo, Map, ...)
        std::shared_ptr<const GameLevelConfig> levelConfig; // the round's room row; none: no CoinTool coins
        std::int32_t betTimes = 1;                          // the round's bet multiple
        std::int32_t cardCount = 0;                         // cards played in the round
        bool isOnline = false;
        std::vector<std::int32_t> bingoRanks;                 // the player's own ranks, 1-based
        std::vector<std::vector<ToolsItem>> bingoRankRewards; // row r - 1 is the prize of rank r

        // The round just played: the live tally, room row, bet, card count, online flag, ranks and tuning.
        [[nodiscard]] static Round Current();
    };

    // What a round pays, before and after the doubling steps of the summary's sequence.
    struct Amounts {
        Tally added; // what the computation adds to the round's tally, by kind
        // The tally's counts once added to: the summary's _coinCount, _diamonCount, _xpCount, _bingoCount,
        // _boxCount and _powerCount before any doubling. An item of the reward row shows when its count > 0.
        std::int32_t coinCount = 0;
        std::int32_t diamonCount = 0;
        std::int32_t xpCount = 0;
        std::int32_t bingoCount = 0;
        std::int32_t boxCount = 0;
        std::int32_t powerCount = 0;
        std::int32_t mapCount = 0;  // tally[Map]: the chain shows the puzzle map when > 0
        bool doubleXp = false;      // tally[DoubleXp] > 0
        bool doubleAllWin = false;  // tally[DoubleAllWin] > 0
        std::int32_t cardCount = 0; // added to the played-cards statistic

        // The amounts paid and credited: XP doubled with DoubleXp, coins and gems with DoubleAllWin.
        [[nodiscard]] std::int32_t RoundXp() const;
        [[nodiscard]] std::int32_t PaidCoin() const;
        [[nodiscard]] std::int32_t PaidDiamond() const;
    };

    // The data side of one XP step (the summary's LerpUpdateLevelSlider): credit and level-up.
    struct XpStep {
        // False for an amount of 0 and at the last level: nothing credited, no bar animation.
        bool made = false;
        std::int32_t credited = 0; // experience added, cut at the need of the next level
        // Where the bar moves: the level progress after the credit, before a level-up resets it.
        float barProgress = 0.0F;
        // The level reached when the step levelled up; its type-1 pending event is stored.
        std::optional<std::int32_t> newLevel;
    };

    enum class BoxOpening {
        TooFewKeys,    // fewer keys than the box costs: the shop's key tab instead; nothing spent
        NothingToDraw, // the tuning has no box rewards: nothing spent, nothing drawn
        Opened,        // the keys are spent and the rewards drawn
    };
    struct BoxDraw {
        BoxOpening opening = BoxOpening::TooFewKeys;
        std::vector<ToolsItem> rewards; // one stack per draw, in timeline order
    };

    SummaryRewards() = delete;

    // The reward computation: a pure function of the round.
    [[nodiscard]] static Amounts Compute(const Round& round);
    // Applies the computation at the summary's start: adds `added` to the round's tally and counts the
    // round into the statistics (cards, bingos, rounds, plays at the level). Nothing is saved here.
    static void ApplyAtStart(const Amounts& amounts);
    // The pay-out: PaidCoin() coins and PaidDiamond() gems (broadcast, saved) and powerCount power-up units
    // spread as SpreadPowerUnits does.
    static void PayOut(const Amounts& amounts);
    // Spreads the units one per type in turn over a shuffled list of the basic, super and other power-ups
    // (never the epic ones); saved.
    static void SpreadPowerUnits(std::int32_t units);

    // Credits the experience (never past the need of the next level) and levels up when both the need and
    // the plays at the level are reached: level + 1, experience and plays 0, a type-1 pending event with the
    // new level as decimal text, stored at once.
    static XpStep MakeXpStep(std::int32_t amount);

    // Opens the reward box of boxCount draws against the tuning's weighted rows: spends the keys (broadcast,
    // saved) and draws, unless the keys are too few or there is nothing to draw.
    static BoxDraw OpenBox(std::int32_t boxCount, std::span<const ToolsItemPro> table);
    // count draws, each a row picked by its weight and a count from countMin to countMax (a reversed range
    // is read the right way round); none from an empty table.
    [[nodiscard]] static std::vector<ToolsItem> DrawBoxRewards(std::int32_t count,
                                                               std::span<const ToolsItemPro> table);
    // Applies one drawn reward without animation: Coin and Diamond to the wallet, Xp by MakeXpStep (its
    // step returned), Card as random album cards straight into the album, Power spread as SpreadPowerUnits;
    // any other kind applies nothing.
    static std::optional<XpStep> ApplyBoxRewardAtOnce(const ToolsItem& reward);
};

} // namespace bingo
