/*
 * Works out what a round pays and applies it to the player's data without touching the summary
 * screen. Round::Current gathers the live values, Compute turns them into Amounts, ApplyAtStart
 * books the additions and statistics, and PayOut hands over coins, gems and power-ups later.
 * Experience takes its own way through MakeXpStep, which must follow ApplyAtStart because the play
 * counted there can be the one that completes a level. For the reward box, OpenBox spends the keys
 * and draws, and the caller has to apply the stacks.
 */
#include "progress/SummaryRewards.h"

#include "data/config/KXConfig.h"
#include "data/config/KXConst.h"
#include "data/player/ClampedSum.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXPlayerDataManager.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/Util.h"
#include "round/KXCommonFunction.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace bingo {
namespace {

// The tally kinds the summary reads.
constexpr std::array kTallyKinds{ItemType::Coin,     ItemType::Diamond,    ItemType::Xp,
                                 ItemType::Power,    ItemType::Box,        ItemType::Bingo,
                                 ItemType::Map,      ItemType::DoubleXp,   ItemType::DoubleAllWin,
                                 ItemType::CoinTool, ItemType::DiamondTool};

// Looks up with find, since operator[] would insert the missing kind and cannot be used on a const
// tally.
std::int32_t CountOf(const SummaryRewards::Tally& tally, ItemType kind) {
    const auto found = tally.find(kind);
    return found != tally.end() ? found->second : 0;
}

// A zero count creates no entry, which spares ApplyAtStart a pointless booking. A kind not yet
// present starts from 0.
void Add(SummaryRewards::Tally& tally, ItemType kind, std::int32_t count) {
    if (count == 0) {
        return;
    }
    std::int32_t& amount = tally[kind];
    amount = ClampedSum(amount, count);
}

std::int32_t Doubled(std::int32_t count) {
    return ClampedSum(count, count);
}

// a × b, held at the bounds of a count.
std::int32_t ClampedProduct(std::int32_t a, std::int32_t b) {
    // One factor is widened before multiplying, so the product cannot overflow: 100000 × 100000
    // gives 10000000000 and is then held at 2147483647.
    const std::int64_t product = std::int64_t{a} * b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        product, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Takes copies, so Compute sees one fixed state of the round. Missing ranks become an empty list,
// which pays no rank prizes.
SummaryRewards::Round SummaryRewards::Round::Current() {
    Round round;
    for (const ItemType kind : kTallyKinds) {
        round.tally[kind] = KXDataManager::GetNowRounderReward(kind);
    }
    round.levelConfig = KXDataManager::nowRounderLevelConfig();
    round.betTimes = KXOther::i()->lastRounderBetTimes;
    round.cardCount = KXSwapValue::nowRounderCardCount;
    round.isOnline = KXSwapValue::isPlayOnline;
    round.bingoRanks = KXSwapValue::getBingoRanks.value_or(std::vector<std::int32_t>{});
    round.bingoRankRewards = KXConfig::i().bingoRankRewards;
    return round;
}

// The stored counts stay undoubled and the doubling happens on reading, so repeated calls here and
// in the two methods below cannot double twice.
std::int32_t SummaryRewards::Amounts::RoundXp() const {
    return doubleXp ? Doubled(xpCount) : xpCount;
}

std::int32_t SummaryRewards::Amounts::PaidCoin() const {
    return doubleAllWin ? Doubled(coinCount) : coinCount;
}

std::int32_t SummaryRewards::Amounts::PaidDiamond() const {
    return doubleAllWin ? Doubled(diamonCount) : diamonCount;
}

// Example: 50 coins, 2 CoinTool at 30 coins each, 1 DiamondTool, 2 bingos and a bet multiple of 3
// add 60 coins and 1 + 2 × 3 = 7 gems, which makes coinCount 110.
SummaryRewards::Amounts SummaryRewards::Compute(const Round& round) {
    Amounts amounts;
    const Tally& tally = round.tally;
    const std::int32_t coinTool = round.levelConfig ? round.levelConfig->coinTool : 0;
    amounts.bingoCount = CountOf(tally, ItemType::Bingo);

    Add(amounts.added, ItemType::Diamond, CountOf(tally, ItemType::DiamondTool));
    Add(amounts.added, ItemType::Coin, ClampedProduct(CountOf(tally, ItemType::CoinTool), coinTool));
    Add(amounts.added, ItemType::Diamond, ClampedProduct(amounts.bingoCount, round.betTimes));
    if (round.isOnline) {
        for (const std::int32_t rank : round.bingoRanks) {
            // Ranks count from 1, so 0 and ranks beyond the table are skipped before the index is
            // formed. With three rows, rank 3 reads row 2 and rank 4 pays nothing. A rank listed
            // twice pays twice.
            if (rank < 1 || static_cast<std::size_t>(rank) > round.bingoRankRewards.size()) {
                continue;
            }
            for (const ToolsItem& stack : round.bingoRankRewards[static_cast<std::size_t>(rank) - 1]) {
                const ItemType kind = KXCommonFunction::ToolsKeyToType(stack.type);
                if (kind != ItemType::None) {
                    Add(amounts.added, kind, stack.count);
                }
            }
        }
    }

    // Adds the two tallies itself because the live one has not been changed yet. A rank prize can
    // therefore also bring a box, a map or one of the doublings.
    const auto total = [&](ItemType kind) {
        return ClampedSum(CountOf(tally, kind), CountOf(amounts.added, kind));
    };
    amounts.coinCount = total(ItemType::Coin);
    amounts.diamonCount = total(ItemType::Diamond);
    amounts.xpCount = total(ItemType::Xp);
    amounts.boxCount = total(ItemType::Box);
    amounts.powerCount = total(ItemType::Power);
    amounts.mapCount = total(ItemType::Map);
    amounts.doubleXp = total(ItemType::DoubleXp) > 0;
    amounts.doubleAllWin = total(ItemType::DoubleAllWin) > 0;
    amounts.cardCount = round.cardCount;
    return amounts;
}

// Meant for one call per round, after Compute: a second call would book the additions and count
// the play again.
void SummaryRewards::ApplyAtStart(const Amounts& amounts) {
    for (const auto& [kind, count] : amounts.added) {
        // Brings the live tally up to the computed totals; the summary reads it to decide which
        // reward items to show.
        KXDataManager::AddNowRounderReward(kind, count);
    }
    KXPlayer& player = *KXPlayer::i();
    player.allPlayCardCount = ClampedSum(player.allPlayCardCount, amounts.cardCount);
    player.allBingoCount = ClampedSum(player.allBingoCount, amounts.bingoCount);
    player.allRounderTimes = ClampedSum(player.allRounderTimes, 1);
    player.nowLevelPlayTimes = ClampedSum(player.nowLevelPlayTimes, 1);
}

// Takes the undoubled Amounts and doubles through PaidCoin and PaidDiamond, so callers must not
// double beforehand.
void SummaryRewards::PayOut(const Amounts& amounts) {
    PlayerDataManager::ChangeCoin(amounts.PaidCoin(), true, true);
    PlayerDataManager::ChangeDiamon(amounts.PaidDiamond(), true, true);
    SpreadPowerUnits(amounts.powerCount);
}

void SummaryRewards::SpreadPowerUnits(std::int32_t units) {
    if (units == 0) {
        return;
    }
    // The callee gets a pointer to the list, so it is given a local copy rather than the constant
    // lists.
    std::vector<ItemType> powers;
    powers.insert(powers.end(), KXConst::basicPower.begin(), KXConst::basicPower.end());
    powers.insert(powers.end(), KXConst::superPower.begin(), KXConst::superPower.end());
    powers.insert(powers.end(), KXConst::otherPower.begin(), KXConst::otherPower.end());
    KXCommonFunction::ChangeGatherPowerCount(&powers, units, true);
}

// Example: with 70 of 100 experience needed, an amount of 50 credits 30 and the other 20 lapse. If
// the plays at the level are not yet reached, the experience stays at 100 and later steps credit 0
// until they are.
SummaryRewards::XpStep SummaryRewards::MakeXpStep(std::int32_t amount) {
    XpStep step;
    const std::shared_ptr<const PlayerLevelUpData> next =
        KXDataManager::GetPlayerLevelUpdata(KXDataManager::kPlayerValue);
    if (amount <= 0 || !next) {
        return step;
    }
    PlayerData& profile = *PlayerData::i();
    step.made = true;
    // The lower bound keeps experience already above the need from being reduced, and the check of
    // amount above keeps the bounds in order.
    step.credited = std::clamp(next->needXp - profile.exper, 0, amount);
    profile.exper += step.credited;
    // Has to be read before the level-up below sets the experience to 0, or the bar would not move
    // to its full mark.
    step.barProgress = KXDataManager::SelfLevelUpProgress();
    if (KXDataManager::CheckCanLevelUp(KXDataManager::kPlayerValue)) {
        profile.playerLevel += 1;
        profile.exper = 0;
        KXPlayer::i()->nowLevelPlayTimes = 0;
        step.newLevel = profile.playerLevel;
        // SummaryUICtrl::RunNextStep looks for this event and parses its text back into the level.
        CanSaveEventManager::instance().AddEvent(KXConst::cse_PlayerLevelUp,
                                                 std::to_string(profile.playerLevel), true);
    }
    return step;
}

// The keys are tested first, so too few keys are reported even when the table is empty. Exactly
// boxCount keys are enough: a box of 3 draws costs 3 keys.
SummaryRewards::BoxDraw SummaryRewards::OpenBox(std::int32_t boxCount, std::span<const ToolsItemPro> table) {
    BoxDraw draw;
    if (KXPlayer::i()->keyCount < boxCount) {
        return draw;
    }
    if (table.empty()) {
        draw.opening = BoxOpening::NothingToDraw;
        return draw;
    }
    KXPlayerDataManager::ChangeKeyCount(-boxCount, true, true);
    draw.opening = BoxOpening::Opened;
    draw.rewards = DrawBoxRewards(boxCount, table);
    return draw;
}

std::vector<ToolsItem> SummaryRewards::DrawBoxRewards(std::int32_t count,
                                                      std::span<const ToolsItemPro> table) {
    std::vector<ToolsItem> rewards;
    if (table.empty()) {
        return rewards;
    }
    // Kept in the order of the table, so the index picked from the weights is also the row's
    // index.
    std::vector<float> weights;
    weights.reserve(table.size());
    for (const ToolsItemPro& row : table) {
        weights.push_back(row.prob);
    }
    for (std::int32_t drawn = 0; drawn < count; ++drawn) {
        const ToolsItemPro& row =
            table[static_cast<std::size_t>(SomeExtend::RandomGetIndexByProbability(weights))];
        // A row with countMin 5 and countMax 2 gives low 2 and high 5. The upper bound of Random
        // is exclusive, so it gets 6 and the count is 2 to 5. Both names refer to fields of the
        // row, which outlives them.
        const auto [low, high] = std::minmax(row.countMin, row.countMax);
        rewards.emplace_back(row.type, Util::Random(low, ClampedSum(high, 1)));
    }
    return rewards;
}

std::optional<SummaryRewards::XpStep> SummaryRewards::ApplyBoxRewardAtOnce(const ToolsItem& reward) {
    const ItemType kind = KXCommonFunction::ToolsKeyToType(reward.type);
    switch (kind) {
    case ItemType::Coin:
    case ItemType::Diamond:
        KXCommonFunction::ChangePlayerItemData(kind, reward.count, true, true);
        break;
    case ItemType::Xp:
        // A level-up made here still stores its pending event, even when the caller drops the
        // returned step.
        return MakeXpStep(reward.count);
    case ItemType::Card:
        KXCommonFunction::ChangeCardCollectData(KXCommonFunction::RandomGetCardReward(reward.count));
        break;
    case ItemType::Power:
        SpreadPowerUnits(reward.count);
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace bingo
