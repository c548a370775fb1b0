/*
 * Checks the reward arithmetic of a finished round and its effects on the player, with no dialog
 * open. The fixture writes a small set of game tables to a folder of its own, and the tests then
 * call SummaryRewards and read the results back from the player singletons. A tally goes through
 * Round and Compute into Amounts; ApplyAtStart puts these into the round's tally and the lifetime
 * counters, and PayOut into the wallet. XP steps and box draws act on level, experience and keys
 * directly. Much of this state belongs to the process, so the fixture sets it up before a test and
 * tears it down after.
 */
#include "progress/SummaryRewards.h"

#include "data/common/ByteBuffer.h"
#include "data/common/ItemType.h"
#include "data/config/KXConfig.h"
#include "data/config/KXConst.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/AppConfigs.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/base/EnumNames.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

constexpr std::int32_t kCoinTool = 50; // coins per CoinTool cell of room 1

// The three rank rows of the packaged shape: gems, then coins.
const std::vector<std::vector<ToolsItem>> kRankRows{{{ItemType::Diamond, 3}, {ItemType::Coin, 1500}},
                                                    {{ItemType::Diamond, 2}, {ItemType::Coin, 1000}},
                                                    {{ItemType::Diamond, 1}, {ItemType::Coin, 800}}};

// Builds one row of a box table. The kind is free text, and the two bounds are stored as given
// without being put in order, which lets a test pass a reversed range such as 5 to 2.
ToolsItemPro BoxRow(const char* kind, float prob, std::int32_t countMin, std::int32_t countMax) {
    ToolsItemPro row{NullableText(kind), countMin};
    row.prob = prob;
    row.countMin = countMin;
    row.countMax = countMax;
    return row;
}

// The headless game with the account "player-1" open, a seeded generator, an offline session and a
// packaged assets folder of its own: room 1 paying kCoinTool coins per CoinTool cell; level bands 2 (2
// rounds, 100 experience), 3-4 (no rounds, 50 experience), 5-9 (3 rounds, 300 experience), so level 9 is the
// last; an album level 1 of two cards; every power-up at 0.
class SummaryRewardsTest : public HeadlessGame {
protected:
    // The account is opened before any player state is touched, and the tables are on disk before
    // a test body runs, so a test can use the singletons from its first line.
    SummaryRewardsTest() {
        AppConfigs::logLevel = MyLogLevel::Log;
        AccountDataManager::Init("player-1", {});
        // A fixed seed makes the random draws repeat from run to run; the tests that expect
        // certain counts to turn up among many draws rely on it.
        plat::Random::Seed(20260101);
        // A static flag keeps its value between tests, and one test below turns it on, so it is
        // set back here.
        KXSwapValue::isPlayOnline = false;
        // The round's tally lives for the process: whatever another test's round left is not this one's.
        KXDataManager::ClearnLastRounderData();
        // From here on, game data is looked up in this test's folder, which the two writers below
        // fill.
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        WriteTables();
        WriteTools();
    }
    // Drops the player objects before the account store closes, so the next test builds its own
    // from its own account and tables. The assets folder object is a member and is destroyed only
    // after this body, so its path stays valid during the teardown.
    ~SummaryRewardsTest() override {
        KXCardCollectData::DropLoaded();
        KXPlayer::Destroy(false);
        KXOther::Destroy(false);
        PlayerData::Destroy(false);
        plat::World::Instance().Reset();
        plat::Resources::UnloadUnusedAssets();
        AccountDataManager::Close(false);
    }
    SummaryRewardsTest(const SummaryRewardsTest&) = delete;
    SummaryRewardsTest& operator=(const SummaryRewardsTest&) = delete;

    // Sets the three values that decide a level-up together, because they live in two objects:
    // level and experience in PlayerData, rounds played at this level in KXPlayer.
    static void SetPlayer(std::int32_t level, std::int32_t exper, std::int32_t plays) {
        PlayerData::i()->playerLevel = level;
        PlayerData::i()->exper = exper;
        KXPlayer::i()->nowLevelPlayTimes = plays;
    }

    // Returns the text of the stored level-up events in the order the manager gives them. The text
    // is the level reached, so going from level 1 to 2 yields "2".
    static std::vector<std::string> LevelUpEvents() {
        std::vector<std::string> texts;
        for (const CanSaveEventItem& event :
             CanSaveEventManager::instance().GetEvents(KXConst::cse_PlayerLevelUp, false, false)) {
            texts.push_back(event.data);
        }
        return texts;
    }

    // Adds up the units held of the given kinds. As the tools file starts each power-up at 0, the
    // sum is what the test itself has handed out.
    static std::int32_t PowerUnits(std::span<const ItemType> kinds) {
        std::int32_t units = 0;
        for (const ItemType kind : kinds) {
            units += KXDataManager::GetToolsCount(kind);
        }
        return units;
    }

private:
    [[nodiscard]] std::filesystem::path Tables() const { return assets_.Path() / "GameData" / "ExcleTable"; }

    // Writes the table schema and the three data files that go with it. It must run before
    // WriteTools, which writes into the GameData folder made here.
    void WriteTables() const {
        // Creates GameData as well as the folder inside it; the symlink below needs the former to
        // exist.
        std::filesystem::create_directories(Tables());
        // The tuning document is read once per process: the packaged one, whichever test reads it first.
        std::filesystem::create_symlink(std::filesystem::path(BINGO_SOURCE_ASSETS) / "GameData" /
                                            "KXConfig.json",
                                        assets_.Path() / "GameData" / "KXConfig.json");
        // The data files hold bare values without names, so their rows must be written in exactly
        // the field order and with the types declared here. The two fields with count="0" are
        // arrays, and each is written with its own length in front.
        std::ofstream(Tables() / "Config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<tables>
  <table name="GameLevelConfig">
    <field name="level" type="int"/>
    <field name="coinTool" type="int"/>
  </table>
  <table name="PlayerLevelUpData">
    <field name="minLevel" type="int"/>
    <field name="maxLevel" type="int"/>
    <field name="needPlayTimes" type="int"/>
    <field name="needXp" type="int"/>
  </table>
  <table name="CardCollectConfig">
    <field name="level" type="int"/>
    <field name="target" type="int" count="0"/>
    <field name="names" type="string" count="0"/>
  </table>
</tables>
)";
        WriteInts(Tables() / "GameLevelConfig.bytes", {1, kCoinTool});
        // Four numbers make a row: {2, 2, 2, 100} covers levels 2 to 2 and asks for 2 rounds and
        // 100 experience. The row that counts is that of the level to be reached, so a player at
        // level 1 is measured against this first row, and one at level 9 finds no row for level
        // 10.
        WriteInts(Tables() / "PlayerLevelUpData.bytes", {2, 2, 2, 100, 3, 4, 0, 50, 5, 9, 3, 300});
        ByteBuffer album;
        // A single row: level 1, then a length of 2 with the two targets, then a length of 2 with
        // the two names. Lengths are shorts while the numbers are ints, so changing one width
        // would shift all that follows.
        album.WriteInt(1);
        album.WriteShort(2);
        album.WriteInt(5);
        album.WriteInt(5);
        album.WriteShort(2);
        static_cast<void>(album.WriteString("cat"));
        static_cast<void>(album.WriteString("dog"));
        Write(Tables() / "CardCollectConfig.bytes", album);
    }

    // Gives each kind in allPowers an entry with a starting count of 0, taking the key from the
    // enum name so that the list follows the enum. The comma goes in front of each entry but the
    // first, which is the one added while the text is still empty.
    void WriteTools() const {
        std::string tools;
        for (const ItemType type : KXDataManager::allPowers()) {
            tools += (tools.empty() ? "" : ", ") + std::string("\"") + EnumToText(type) +
                     "\": {\"defultcount\": 0, \"descript\": \"\"}";
        }
        std::ofstream(assets_.Path() / "GameData" / "ToolsConfig.json") << "{\"tools\": {" << tools << "}}";
    }

    // Packs the values back to back, with no row count or separator, so the caller must pass whole
    // rows.
    static void WriteInts(const std::filesystem::path& path, std::initializer_list<std::int32_t> values) {
        ByteBuffer data;
        for (const std::int32_t value : values) {
            data.WriteInt(value);
        }
        Write(path, data);
    }

    // Binary mode keeps a byte that happens to equal a line feed from being translated on
    // platforms that do so. The stream is a temporary, so the file is flushed and closed by the
    // end of the statement.
    static void Write(const std::filesystem::path& path, const ByteBuffer& content) {
        const std::vector<std::uint8_t> bytes = content.ToBytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Built before the constructor body, which already writes into it.
    plat::test::TemporaryDirectory assets_;
};

// ---- The reward computation

TEST_F(SummaryRewardsTest, RewardTable) {
    // One round and its expected outcome. The first four expected numbers are the plain counts;
    // the last three are what reaches the player once the doublings apply.
    struct Case {
        const char* description;
        SummaryRewards::Tally tally;
        std::int32_t bet;
        bool online;
        std::vector<std::int32_t> ranks;
        // Expected: the counts before doubling, then what is paid and credited.
        std::int32_t coins, gems, xp, power;
        std::int32_t paidCoins, paidGems, creditedXp;
    };
    // Lets a row write its tally as a braced list; T({}) is a round that collected nothing.
    const auto T = [](std::initializer_list<SummaryRewards::Tally::value_type> entries) {
        return SummaryRewards::Tally(entries);
    };
    // Gems are one per DiamondTool cell plus bingos times the bet, so one cell and two bingos at
    // bet 3 give 1 + 2 * 3 = 7. Ranks count from 1: rank 1 pays row 0, rank 3 pays row 2 with 1
    // gem and 800 coins, and 0, -1, 4 and 9 pay nothing against three rows. The last case holds
    // two DoubleAllWin and still doubles just once, 10 coins to 20.
    const Case cases[] = {
        {"offline, nothing but daubs", T({{ItemType::Xp, 120}}), 1, false, {}, 0, 0, 120, 0, 0, 0, 120},
        {"tool cells: a gem each, the room's coins each",
         T({{ItemType::Coin, 30}, {ItemType::CoinTool, 3}, {ItemType::DiamondTool, 2}}),
         1,
         false,
         {},
         30 + 3 * kCoinTool,
         2,
         0,
         0,
         30 + 3 * kCoinTool,
         2,
         0},
        {"bet 1, one bingo", T({{ItemType::Bingo, 1}}), 1, false, {}, 0, 1, 0, 0, 0, 1, 0},
        {"bet 3, two bingos on top of a tool gem",
         T({{ItemType::Bingo, 2}, {ItemType::DiamondTool, 1}}),
         3,
         false,
         {},
         0,
         7,
         0,
         0,
         0,
         7,
         0},
        {"offline ranks pay nothing", T({{ItemType::Bingo, 1}}), 1, false, {1}, 0, 1, 0, 0, 0, 1, 0},
        {"online ranks 1 and 4 against 3 rows: row 0 only",
         T({{ItemType::Bingo, 2}}),
         1,
         true,
         {1, 4},
         1500,
         2 + 3,
         0,
         0,
         1500,
         5,
         0},
        {"online rank 3 and out-of-table ranks", T({}), 1, true, {0, -1, 3, 9}, 800, 1, 0, 0, 800, 1, 0},
        {"DoubleXp doubles the XP credited only",
         T({{ItemType::Xp, 70}, {ItemType::DoubleXp, 1}, {ItemType::Coin, 5}}),
         1,
         false,
         {},
         5,
         0,
         70,
         0,
         5,
         0,
         140},
        {"DoubleAllWin with 0 gems doubles the coins",
         T({{ItemType::Coin, 40}, {ItemType::DoubleAllWin, 1}}),
         1,
         false,
         {},
         40,
         0,
         0,
         0,
         80,
         0,
         0},
        {"DoubleAllWin doubles coins and gems, not XP or power",
         T({{ItemType::Coin, 10},
            {ItemType::DiamondTool, 2},
            {ItemType::Xp, 9},
            {ItemType::Power, 2},
            {ItemType::DoubleAllWin, 2}}),
         1,
         false,
         {},
         10,
         2,
         9,
         2,
         20,
         4,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        SummaryRewards::Round round;
        round.tally = c.tally;
        // Room 1 is the row that sets the price of a CoinTool cell: 3 cells pay 3 * 50 = 150
        // coins.
        round.levelConfig = KXDataManager::GetLevelConfig(1);
        round.betTimes = c.bet;
        round.cardCount = 4;
        round.isOnline = c.online;
        round.bingoRanks = c.ranks;
        // The rank rows are given to offline cases too, so the case with an offline rank shows
        // that the online flag alone keeps them from paying.
        round.bingoRankRewards = kRankRows;

        const SummaryRewards::Amounts amounts = SummaryRewards::Compute(round);
        EXPECT_EQ(amounts.coinCount, c.coins);
        EXPECT_EQ(amounts.diamonCount, c.gems);
        EXPECT_EQ(amounts.xpCount, c.xp);
        EXPECT_EQ(amounts.powerCount, c.power);
        // The stored counts stay undoubled; the doubling is applied only when the paid amounts are
        // asked for.
        EXPECT_EQ(amounts.PaidCoin(), c.paidCoins);
        EXPECT_EQ(amounts.PaidDiamond(), c.paidGems);
        EXPECT_EQ(amounts.RoundXp(), c.creditedXp);
        EXPECT_EQ(amounts.cardCount, 4);
    }
}

// Leaves levelConfig and betTimes at their defaults. The one bingo still brings one gem, so the
// default bet counts as 1.
TEST_F(SummaryRewardsTest, RankRowsAddTheirKindsAndARoomlessRoundPaysNoToolCoins) {
    SummaryRewards::Round round;
    round.tally = {{ItemType::CoinTool, 4}, {ItemType::Box, 2}, {ItemType::Map, 1}, {ItemType::Bingo, 1}};
    round.isOnline = true;
    // Two claims with the same rank are both paid from row 0: 2 * 2 power units and 2 * 1 keys.
    round.bingoRanks = {1, 1};
    round.bingoRankRewards = {{{ItemType::Power, 2}, {NullableText("NoSuchKind"), 7}, {ItemType::Key, 1}}};

    const SummaryRewards::Amounts amounts = SummaryRewards::Compute(round);
    EXPECT_EQ(amounts.coinCount, 0) << "no room row: CoinTool cells pay nothing";
    EXPECT_EQ(amounts.powerCount, 4) << "each ranked claim pays its row";
    EXPECT_EQ(amounts.boxCount, 2);
    EXPECT_EQ(amounts.mapCount, 1);
    EXPECT_EQ(amounts.bingoCount, 1);
    // Holds only what the computation adds to the tally. The boxes and the map were collected in
    // play and so do not appear, and the unpaid CoinTool cells leave no zero entry for coins.
    EXPECT_EQ(amounts.added,
              (SummaryRewards::Tally{{ItemType::Diamond, 1}, {ItemType::Power, 4}, {ItemType::Key, 2}}))
        << "an unknown kind is ignored";
}

// Follows one online round from the process-wide state through Current, Compute and ApplyAtStart,
// with counters set to different starting values so that a mix-up between them would show.
TEST_F(SummaryRewardsTest, StartAddsToTheTallyAndCountsTheRound) {
    KXDataManager::AddNowRounderReward(ItemType::Coin, 25);
    KXDataManager::AddNowRounderReward(ItemType::DiamondTool, 2);
    KXDataManager::AddNowRounderReward(ItemType::CoinTool, 1);
    KXDataManager::AddNowRounderReward(ItemType::Bingo, 2);
    KXDataManager::AddNowRounderReward(ItemType::Xp, 90);
    KXOther::i()->lastRounderBetTimes = 3;
    KXSwapValue::nowRounderCardCount = 4;
    KXSwapValue::isPlayOnline = true;
    KXSwapValue::getBingoRanks = std::vector<std::int32_t>{2};
    KXPlayer& player = *KXPlayer::i();
    player.allPlayCardCount = 10;
    player.allBingoCount = 3;
    player.allRounderTimes = 5;
    player.nowLevelPlayTimes = 1;

    const SummaryRewards::Round round = SummaryRewards::Round::Current();
    EXPECT_EQ(round.tally.at(ItemType::Bingo), 2);
    // No map was collected, yet at() finds an entry: Current fills in kinds that were not
    // collected with 0, where a missing key would throw.
    EXPECT_EQ(round.tally.at(ItemType::Map), 0);
    ASSERT_NE(round.levelConfig, nullptr);
    EXPECT_EQ(round.levelConfig->coinTool, kCoinTool);
    EXPECT_EQ(round.betTimes, 3);
    EXPECT_EQ(round.cardCount, 4);
    EXPECT_TRUE(round.isOnline);
    EXPECT_THAT(round.bingoRanks, ElementsAre(2));
    EXPECT_EQ(round.bingoRankRewards, KXConfig::i().bingoRankRewards);

    // Swaps the packaged rank rows for the fixed ones, so the sums below do not depend on the
    // tuning document.
    SummaryRewards::Round withRows = round;
    withRows.bingoRankRewards = kRankRows;
    const SummaryRewards::Amounts amounts = SummaryRewards::Compute(withRows);
    // Adds only the extra rewards to the tally. The 25 coins collected in play are already in it,
    // and adding the full coinCount would count them twice.
    SummaryRewards::ApplyAtStart(amounts);
    // Coins are 25 collected, 50 for one CoinTool cell and 1000 for rank 2, which makes 1075. Gems
    // are 2 from cells, 2 bingos at bet 3 and 2 for the rank, which makes 10.
    EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Coin), 25 + kCoinTool + 1000);
    EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Diamond), 2 + 2 * 3 + 2);
    EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Xp), 90) << "XP is not added to";
    EXPECT_EQ(amounts.coinCount, KXDataManager::GetNowRounderReward(ItemType::Coin));
    EXPECT_EQ(amounts.diamonCount, KXDataManager::GetNowRounderReward(ItemType::Diamond));
    // The cards grow by the round's 4 and the bingos by its 2, while both round counters go up by
    // one.
    EXPECT_EQ(player.allPlayCardCount, 14);
    EXPECT_EQ(player.allBingoCount, 5);
    EXPECT_EQ(player.allRounderTimes, 6);
    EXPECT_EQ(player.nowLevelPlayTimes, 2);
}

// Fills Amounts by hand, so the pay-out is checked apart from the computation. The wallet gets
// twice the counts: 1000 + 2 * 300 coins and 10 + 2 * 4 gems.
TEST_F(SummaryRewardsTest, PayOutPaysTheDoubledWalletAndSpreadsPowerUnitsWithoutEpics) {
    PlayerData::i()->coinCount = 1000;
    PlayerData::i()->diamonCount = 10;
    SummaryRewards::Amounts amounts;
    amounts.coinCount = 300;
    amounts.diamonCount = 4;
    // Power units are not doubled. Nine units leave exactly one on each type of the three groups;
    // eighteen would leave some type with more.
    amounts.powerCount = 9;
    amounts.doubleAllWin = true;

    SummaryRewards::PayOut(amounts);
    EXPECT_EQ(PlayerData::i()->coinCount, 1600);
    EXPECT_EQ(PlayerData::i()->diamonCount, 18);
    // The spans give the three lists one element type, which a braced list in a range-for needs
    // whatever containers they come from.
    for (const std::span<const ItemType> group :
         {std::span<const ItemType>(KXConst::basicPower), std::span<const ItemType>(KXConst::superPower),
          std::span<const ItemType>(KXConst::otherPower)}) {
        for (const ItemType kind : group) {
            EXPECT_EQ(KXDataManager::GetToolsCount(kind), 1)
                << EnumToText(kind) << ": one unit per type in turn";
        }
    }
    EXPECT_EQ(PowerUnits(KXConst::epicPower), 0);
}

// ---- The XP step

TEST_F(SummaryRewardsTest, XpTable) {
    // A player's state, the XP offered, and the state expected afterwards. An empty events list
    // also means that no new level is reported.
    struct Case {
        const char* description;
        std::int32_t level, exper, plays, amount;
        bool made;
        std::int32_t credited, levelAfter, experAfter, playsAfter;
        float bar;
        std::vector<std::string> events;
    };
    // The bar is the mean of the XP share and the rounds share, each capped at 1. At level 1 the
    // need is 100 XP and 2 rounds: with 100 XP and 1 round it is (1 + 0.5) / 2 = 0.75, with 30 XP
    // and 5 rounds (0.3 + 1) / 2 = 0.65. Credit stops at the need, so from 60 XP an offer of 500
    // credits 40 and the other 460 are lost. A level-up sets both experience and rounds back to 0.
    const Case cases[] = {
        {"nothing for 0", 1, 40, 2, 0, false, 0, 1, 40, 2, 0.0F, {}},
        {"cut at the need, too few plays: stays with a full XP share",
         1,
         80,
         1,
         50,
         true,
         20,
         1,
         100,
         1,
         0.75F,
         {}},
        {"plays reached, XP short", 1, 0, 5, 30, true, 30, 1, 30, 5, 0.65F, {}},
        {"both reached: level-up", 1, 60, 2, 40, true, 40, 2, 0, 0, 1.0F, {"2"}},
        {"level-up cuts the rest", 1, 60, 2, 500, true, 40, 2, 0, 0, 1.0F, {"2"}},
        {"last level: nothing credited", 9, 10, 7, 100, false, 0, 9, 10, 7, 0.0F, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The cases share one fixture and the events are stored, so those of an earlier case would
        // otherwise be read again here.
        CanSaveEventManager::instance().RemoveEvents(KXConst::cse_PlayerLevelUp, true);
        SetPlayer(c.level, c.exper, c.plays);

        const SummaryRewards::XpStep step = SummaryRewards::MakeXpStep(c.amount);
        EXPECT_EQ(step.made, c.made);
        EXPECT_EQ(step.credited, c.credited);
        EXPECT_THAT(step.barProgress, FloatEq(c.bar));
        EXPECT_EQ(step.newLevel.has_value(), !c.events.empty());
        EXPECT_EQ(PlayerData::i()->playerLevel, c.levelAfter);
        EXPECT_EQ(PlayerData::i()->exper, c.experAfter);
        EXPECT_EQ(KXPlayer::i()->nowLevelPlayTimes, c.playsAfter);
        EXPECT_EQ(LevelUpEvents(), c.events);
    }
}

// The rounds needed for level 2 are already played, so 100 XP is enough. That level-up resets the
// rounds to 0, and the next one still succeeds because the row for level 3 asks for none.
TEST_F(SummaryRewardsTest, ARoundAndABoxLevelUpStoreTwoEventsOldestFirst) {
    SetPlayer(1, 0, 2);
    const SummaryRewards::XpStep round = SummaryRewards::MakeXpStep(100);
    const SummaryRewards::XpStep box = SummaryRewards::MakeXpStep(50);
    EXPECT_EQ(round.newLevel, 2);
    EXPECT_EQ(box.newLevel, 3) << "level 3 needs no rounds";
    EXPECT_EQ(PlayerData::i()->playerLevel, 3);

    // Stored at once: a new manager reads both back from the account store.
    plat::World::Instance().Reset();
    // Each call takes the event it returns out of the store: the second call gets the next one,
    // and the check at the end finds none left.
    const auto first = CanSaveEventManager::instance().GetEvent(KXConst::cse_PlayerLevelUp, true, true);
    const auto second = CanSaveEventManager::instance().GetEvent(KXConst::cse_PlayerLevelUp, true, true);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->data, "2");
    EXPECT_EQ(second->data, "3");
    EXPECT_FALSE(CanSaveEventManager::instance().CheckHaveEvent(KXConst::cse_PlayerLevelUp));
}

// ---- The reward box

TEST_F(SummaryRewardsTest, TheBoxSpendsKeysOnlyWhenItDraws) {
    // Equal bounds and a single row make each draw certain, so this test does not depend on the
    // seed.
    const std::vector<ToolsItemPro> table{BoxRow("Coin", 1.0F, 100, 100)};
    KXPlayer::i()->keyCount = 2;

    // Asking for 3 with only 2 keys held is refused as a whole; the two that could be paid for are
    // not drawn.
    EXPECT_EQ(SummaryRewards::OpenBox(3, table).opening, SummaryRewards::BoxOpening::TooFewKeys);
    EXPECT_EQ(KXPlayer::i()->keyCount, 2);

    const SummaryRewards::BoxDraw empty = SummaryRewards::OpenBox(2, {});
    EXPECT_EQ(empty.opening, SummaryRewards::BoxOpening::NothingToDraw);
    EXPECT_TRUE(empty.rewards.empty());
    EXPECT_EQ(KXPlayer::i()->keyCount, 2) << "an empty table spends nothing";

    // One key pays for one draw, so two keys bring two rewards and leave none.
    const SummaryRewards::BoxDraw opened = SummaryRewards::OpenBox(2, table);
    EXPECT_EQ(opened.opening, SummaryRewards::BoxOpening::Opened);
    EXPECT_THAT(opened.rewards, ElementsAre(ToolsItem(ItemType::Coin, 100), ToolsItem(ItemType::Coin, 100)));
    EXPECT_EQ(KXPlayer::i()->keyCount, 0);
}

TEST_F(SummaryRewardsTest, DrawsFollowTheWeightsAndReadAReversedRangeTheRightWayRound) {
    const std::vector<ToolsItemPro> table{BoxRow("Diamond", 0.0F, 1, 1), BoxRow("Coin", 1.0F, 5, 2),
                                          BoxRow("Xp", 1.0F, 10, 12)};
    // With this many draws each of the seven possible counts is expected to turn up, which the
    // exact set comparisons below require.
    const std::vector<ToolsItem> rewards = SummaryRewards::DrawBoxRewards(300, table);
    ASSERT_EQ(rewards.size(), 300U);

    std::set<std::int32_t> coinCounts;
    std::set<std::int32_t> xpCounts;
    for (const ToolsItem& reward : rewards) {
        // Stops the test at once, because the line below files anything that is not a coin under
        // XP and would mix a gem's count into that set.
        ASSERT_NE(reward.type.Value(), "Diamond") << "a weight of 0 is never drawn";
        (reward.type.Value() == "Coin" ? coinCounts : xpCounts).insert(reward.count);
    }
    // Both bounds are included, and the range written as 5 to 2 gives the same counts as 2 to 5.
    EXPECT_EQ(coinCounts, (std::set<std::int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(xpCounts, (std::set<std::int32_t>{10, 11, 12}));
    EXPECT_TRUE(SummaryRewards::DrawBoxRewards(3, {}).empty());
}

TEST_F(SummaryRewardsTest, ABoxRewardAppliedAtOnceGoesWhereItsKindBelongs) {
    PlayerData::i()->coinCount = 0;
    PlayerData::i()->diamonCount = 0;
    KXPlayer::i()->keyCount = 0;
    // 30 XP from 0 stays well below the 100 needed, so the XP reward below cannot turn into a
    // level-up that resets experience.
    SetPlayer(1, 0, 0);

    // The return value is the XP step, so it is empty for kinds that give no XP.
    EXPECT_FALSE(SummaryRewards::ApplyBoxRewardAtOnce({ItemType::Coin, 300}).has_value());
    EXPECT_FALSE(SummaryRewards::ApplyBoxRewardAtOnce({ItemType::Diamond, 2}).has_value());
    EXPECT_EQ(PlayerData::i()->coinCount, 300);
    EXPECT_EQ(PlayerData::i()->diamonCount, 2);

    const auto xp = SummaryRewards::ApplyBoxRewardAtOnce({ItemType::Xp, 30});
    ASSERT_TRUE(xp.has_value());
    EXPECT_EQ(xp->credited, 30);
    EXPECT_EQ(PlayerData::i()->exper, 30);

    SummaryRewards::ApplyBoxRewardAtOnce({ItemType::Card, 2});
    const auto album = KXCardCollectData::i();
    // Which card is drawn is left to chance, so the two cards of album level 1 are counted
    // together.
    EXPECT_EQ(album->GetCardCount(1, 0) + album->GetCardCount(1, 1), 2) << "straight into the album";

    SummaryRewards::ApplyBoxRewardAtOnce({ItemType::Power, 3});
    EXPECT_EQ(PowerUnits(KXDataManager::allPowers()), 3);
    EXPECT_EQ(PowerUnits(KXConst::epicPower), 0);

    SummaryRewards::ApplyBoxRewardAtOnce({ItemType::Key, 4});
    EXPECT_EQ(KXPlayer::i()->keyCount, 0) << "a kind the box does not apply changes nothing";
}

} // namespace
} // namespace bingo::test
