#pragma once

#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/common/ToolsItemPro.h"
#include "toolkit/base/Field.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// The game's tuning: fixed reward, savings, timing and sharing values, and the three reward lists of the
// packaged tuning document "GameData/KXConfig", read once into the instance i().
class KXConfig {
public:
    // Coins that switching auto-daub on costs in the waiting room.
    static constexpr std::int32_t autoDaubCost = 1000;
    // Numbers called in an offline round.
    static constexpr std::int32_t offLineCallNumberCount = 29;
    // Seconds waited after the last call of an offline round.
    static constexpr float offLineCallNumberFinishWaitTime = 5.0F;
    // Seconds between the server's end of an online round and the end of the round screen.
    static constexpr float rounderOverWaitTime = 3.0F;
    // A power-up's cool-down in seconds, and the same after RapidyPower.
    static constexpr float useToolsCoolTime = 16.0F;
    static constexpr float useToolsRapidCoolTime = 8.0F;
    // Built-in head pictures, and how many of them are free.
    static constexpr std::int32_t localHeadpicCount = 19;
    static constexpr std::int32_t localFreeHeadpicCount = 6;
    static constexpr std::int32_t samllLevelCount = 15;

    // A watched video's reward in the lobby: entry (videos watched so far mod 3).
    static inline const std::vector<ToolsItem> watchVideoRewards{
        {ItemType::Diamond, 1}, {ItemType::Power, 1}, {ItemType::Key, 1}};
    // The timed special bonus.
    static inline const std::vector<ToolsItem> specilBoundsRewards{
        {ItemType::Diamond, 6}, {ItemType::Coin, 1000}, {ItemType::BasicPower, 3}};
    static inline const std::vector<ToolsItem> enthusiastTaskRewards{
        {ItemType::Coin, 1200}, {ItemType::Power, 3}, {ItemType::Key, 3}};
    // One entry is drawn at random.
    static inline const std::vector<ToolsItem> firstLoginReward{{ItemType::Coin, 500}, {ItemType::Power, 2}};
    // Caps of the break-egg savings.
    static inline const std::vector<ToolsItem> breakEggMaxValue{{ItemType::Diamond, 200},
                                                                {ItemType::Coin, 20000}};
    // Power-ups placed on card cells when used; eight entries, DoubleAllWin and DoubleXp twice each.
    static constexpr std::array needFlyTools{
        ItemType::CoinTool, ItemType::DiamondTool, ItemType::BingoTool,    ItemType::DoubleAllWin,
        ItemType::DoubleXp, ItemType::RapidyPower, ItemType::DoubleAllWin, ItemType::DoubleXp};
    // Starting break-egg savings.
    static inline const std::vector<ToolsItem> breackEggDefaultReward{{ItemType::Diamond, 50},
                                                                      {ItemType::Coin, 5000}};
    // Time between free daily spins.
    static constexpr std::chrono::hours freeSpinInterval{24};
    // Units in one gift to a friend.
    static constexpr std::int32_t sendGiftCount = 1;
    // Rewarded gift records needed before the gift reward wheel opens.
    static constexpr std::int32_t sendGiftHaveReward = 5;
    // Gems for completing the whole album.
    static constexpr std::int32_t collectCardAllFinishReward = 2000;
    static constexpr std::chrono::hours getFriendsRecommonInterval{24};
    static constexpr std::chrono::hours OpenRateGameTime{24};
    // Player level that unlocks the 1st to 4th card-count choice of the waiting room.
    static constexpr std::array<std::int32_t, 4> cardUnlockLevel{1, 1, 3, 8};
    // A running online round can be joined while fewer numbers than this have been called.
    static constexpr std::int32_t callNumberCountCanJoin = 10;
    static constexpr std::int32_t shareRewardCount = 500;
    static constexpr std::array<std::string_view, 5> shareTitles{
        "Qirrel Bingo is calling!", "Daub with me in Qirrel Bingo", "I just hit a BINGO!",
        "Free coins in Qirrel Bingo", "Can you beat my bingo?"};
    static constexpr std::array<std::string_view, 5> shareContents{
        "Join me in Qirrel Bingo, the friendliest bingo hall on your phone.",
        "I'm daubing cards in Qirrel Bingo right now. Come and play a round with me!",
        "I just called BINGO in Qirrel Bingo. Think you can win faster?",
        "Play Qirrel Bingo with me and we both get free coins to start.",
        "Power-ups, puzzles and prizes: Qirrel Bingo has it all. See you in the lobby!"};
    // Rewarded shares per period, and the period in seconds (12 hours).
    static constexpr std::int32_t canShareTimes = 3;
    static constexpr double canShareInterval = 43200.0;
    // Seconds another player's fetched profile stays cached.
    static constexpr float cacheOtherPlayerInfoTime = 180.0F;

    // From the tuning document. Entry k-1 of bingoRankRewards rewards a bingo ranked k-th in an online
    // round; ranks beyond the list get nothing.
    std::vector<std::vector<ToolsItem>> bingoRankRewards;
    // The weighted rewards of an opened box.
    std::vector<ToolsItemPro> openBoxRewards;
    // The reward of a share.
    std::vector<ToolsItem> shareRewards;

    // The tuning instance, read from the document on first use and kept for the life of the process.
    [[nodiscard]] static const KXConfig& i();
    // Reads the tuning document through the asset loader. A document that is missing, empty or not a
    // tuning document gives empty lists and logs an error, so every reader may rely on the lists.
    [[nodiscard]] static KXConfig Load();

    // A random integer from 90 to 99 on each call.
    [[nodiscard]] static std::int32_t selectNumberPointReward();

    static constexpr auto Fields() {
        return std::tuple{Field("bingoRankRewards", &KXConfig::bingoRankRewards),
                          Field("openBoxRewards", &KXConfig::openBoxRewards),
                          Field("shareRewards", &KXConfig::shareRewards)};
    }
};

} // namespace bingo
