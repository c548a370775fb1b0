/*
 * Checks the rules that the game's own data tables must keep, reading them through
 * TableDataMannager as packaged in the source tree. The fixture points the asset path at that tree
 * and captures the console, and its Rows helper fetches a table or records a failure. One test
 * asks for a clean load of every table used here; the others check ordering, numbering and
 * positive amounts, and two of them compare a table with the rooms. A failure therefore usually
 * follows an edit of the data rather than of the code.
 */
#include "data/config/CardCollectConfig.h"
#include "data/config/DaubsInfoConfig.h"
#include "data/config/GameLevelConfig.h"
#include "data/config/PlayerLevelUpData.h"
#include "data/config/RankConfig.h"
#include "data/config/SendGiftRewards.h"
#include "data/config/SpinWheelRewards.h"
#include "data/config/TableDataMannager.h"
#include "data/config/TaskConfig.h"
#include "framework/AppConfigs.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ConsoleCapture.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::LogType;

// The tables packaged with the game, read from the committed packer output of the source tree.
class AuthoredTablesTest : public ::testing::Test {
protected:
    // The asset path is static state, so it is set before a test body asks for its first table.
    AuthoredTablesTest() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        AppConfigs::logLevel = MyLogLevel::Log;
    }
    // Puts the path back so that later tests in the same process do not read from the source tree.
    ~AuthoredTablesTest() override { plat::AppPaths::Reset(); }

    // Gives the rows by reference. A table that does not load marks the test as failed but does
    // not stop it, since ADD_FAILURE only records; the caller goes on with an empty list. Tests
    // that use front() or back() on their own table therefore assert first that it has rows.
    template <TableRow T>
    const std::vector<T>& Rows() {
        const auto rows = TableDataMannager::instance().GetTableRowDatas<T>();
        if (!rows) {
            ADD_FAILURE() << "the table " << kTableTypeName<T> << " does not load";
            return empty_<T>;
        }
        EXPECT_FALSE(rows->empty()) << kTableTypeName<T>;
        return *rows; // kept by the reader for the process
    }

    // One empty list for each row type, static so that the reference returned by Rows stays valid.
    template <class T>
    static inline const std::vector<T> empty_{};

    // Members are built before the constructor's body runs, so messages from the setup are
    // captured too.
    plat::ConsoleCapture console_;
};

TEST_F(AuthoredTablesTest, EveryTableLoadsWithoutAMessage) {
    // The rows are dropped because the load itself is the point: Rows reports a missing or empty
    // table, and the capture below reports messages. Plain log lines are not counted.
    static_cast<void>(Rows<GameLevelConfig>());
    static_cast<void>(Rows<PlayerLevelUpData>());
    static_cast<void>(Rows<TaskConfig>());
    static_cast<void>(Rows<DaubsInfoConfig>());
    static_cast<void>(Rows<SpinWheelRewards>());
    static_cast<void>(Rows<CardCollectConfig>());
    static_cast<void>(Rows<RankConfig>());
    static_cast<void>(Rows<SendGiftRewards>());

    EXPECT_EQ(console_.Count(LogType::Warning) + console_.Count(LogType::Exception) +
                  console_.Count(LogType::Error),
              0U);
}

TEST_F(AuthoredTablesTest, RoomsOpenInOrderFromTheFirstLevel) {
    const auto& rooms = Rows<GameLevelConfig>();
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(rooms.front().unLockLevel, 1);
    for (std::size_t index = 0; index < rooms.size(); ++index) {
        const GameLevelConfig& room = rooms[index];
        SCOPED_TRACE(room.levelName);
        EXPECT_EQ(room.level,
                  static_cast<std::int32_t>(index + 1)); // the lobby and the server number rooms so
        EXPECT_FALSE(room.levelName.empty());
        EXPECT_GT(room.cost, 0);
        EXPECT_GT(room.mapCount, 0);
        // The size is asserted, not merely expected, because the next lines index both entries.
        // The order is fixed as well: diamonds first, then coins.
        ASSERT_EQ(room.mapRewards.size(), 2U);
        EXPECT_EQ(room.mapRewards[0].type, "Diamond");
        EXPECT_EQ(room.mapRewards[1].type, "Coin");
        EXPECT_GT(room.coinTool, 0);
        if (index > 0) {
            // Unlock levels must strictly rise, so no two rooms open together, while neighbouring
            // rooms may cost the same.
            EXPECT_GT(room.unLockLevel, rooms[index - 1].unLockLevel);
            EXPECT_GE(room.cost, rooms[index - 1].cost);
        }
    }
}

TEST_F(AuthoredTablesTest, LevelBandsCoverEveryLevelUpToTheCap) {
    const auto& bands = Rows<PlayerLevelUpData>();
    ASSERT_FALSE(bands.empty());
    std::int32_t next = 2; // a new player is level 1 and the first band is that of the level to reach
    for (const PlayerLevelUpData& band : bands) {
        SCOPED_TRACE(band.index);
        // Each band must start right after the one before: if the first covers 2 to 5, next
        // becomes 6 and the second has to begin at 6. A gap or an overlap fails here.
        EXPECT_EQ(band.minLevel, next);
        EXPECT_GE(band.maxLevel, band.minLevel);
        EXPECT_GT(band.needXp, 0);
        EXPECT_GT(band.needPlayTimes, 0);
        // One coin reward with a positive, correctly ordered range is enough; the band may hold
        // other rewards besides.
        EXPECT_TRUE(std::ranges::any_of(band.rewardItems, [](const RangeToolsItem& item) {
            return item.type == ItemType::Coin && item.countMin > 0 && item.countMin <= item.countMax;
        }));
        // After the loop this is one past the highest level, so next - 1 below is the cap.
        next = band.maxLevel + 1;
    }
    // The last room opens below the cap.
    EXPECT_LT(Rows<GameLevelConfig>().back().unLockLevel, next - 1);
}

TEST_F(AuthoredTablesTest, EachTaskKindHasExactlyOneRow) {
    const auto& tasks = Rows<TaskConfig>();
    // A multiset keeps duplicates, so a kind with two rows counts 2 and fails; a plain set would
    // hide it.
    std::multiset<GameTaskType> kinds;
    for (const TaskConfig& task : tasks) {
        kinds.insert(task.type);
        EXPECT_GT(task.target, 0);
        EXPECT_FALSE(task.timeLimit.empty());
        EXPECT_FALSE(task.rewardItems.empty());
    }
    for (const auto& entry : kGameTaskTypeNames) {
        EXPECT_EQ(kinds.count(entry.value), 1U) << entry.name;
    }
    // With one row found for each named kind, equal sizes leave no room for a row whose kind has
    // no name.
    EXPECT_EQ(tasks.size(), kGameTaskTypeNames.size());
}

TEST_F(AuthoredTablesTest, DauberStylesAreNumberedFromOneWithAFreeFirstStyle) {
    const auto& styles = Rows<DaubsInfoConfig>();
    for (std::size_t index = 0; index < styles.size(); ++index) {
        EXPECT_EQ(styles[index].index,
                  static_cast<std::int32_t>(index + 1)); // the tab finds style n at child n
        EXPECT_FALSE(styles[index].name.empty());
    }
    // The loop above passes on an empty list, so this has to come before front() is used.
    ASSERT_FALSE(styles.empty());
    EXPECT_EQ(styles.front().unlockLevel, 1);
    EXPECT_EQ(styles.front().price, 0);
}

TEST_F(AuthoredTablesTest, ThreeSpinWheelsEachWithWeightedSlots) {
    const auto& wheels = Rows<SpinWheelRewards>();
    ASSERT_EQ(wheels.size(), 3U);
    for (const SpinWheelRewards& wheel : wheels) {
        EXPECT_FALSE(wheel.rewardItems.empty());
        for (const SpinWheelReward& slot : wheel.rewardItems) {
            EXPECT_GT(slot.count, 0);
            // The weights need only be positive; no particular sum is required of them.
            EXPECT_GT(slot.probability, 0.0F);
        }
    }
}

TEST_F(AuthoredTablesTest, AlbumLevelsCountFromOneWithACardNameForEachTarget) {
    const auto& levels = Rows<CardCollectConfig>();
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const CardCollectConfig& level = levels[index];
        EXPECT_EQ(level.level, static_cast<std::int32_t>(index + 1));
        EXPECT_GT(level.reward, 0);
        EXPECT_FALSE(level.target.empty());
        // Names and targets are parallel lists, so a missing name would leave a target without
        // one.
        EXPECT_EQ(level.target.size(), level.names.size());
        EXPECT_TRUE(std::ranges::all_of(level.target, [](std::int32_t target) { return target > 0; }));
    }
    // An album card pop-up shows the room name of the card's level.
    EXPECT_LE(levels.size(), Rows<GameLevelConfig>().size());
}

TEST_F(AuthoredTablesTest, RankBracketsRiseToTheWholeField) {
    const auto& brackets = Rows<RankConfig>();
    ASSERT_GE(brackets.size(), 2U);
    // Compares each bracket with the next and stops before the last, which has none. Writing index
    // + 1 on the left avoids subtracting from an unsigned size. The last bracket is thus also free
    // of the two-reward minimum.
    for (std::size_t index = 0; index + 1 < brackets.size(); ++index) {
        EXPECT_LT(brackets[index].rankRange, brackets[index + 1].rankRange);
        EXPECT_GE(brackets[index].rewards.size(), 2U); // gems and box draws of a winning bracket
    }
    // The ranges are shares of the field, so ending at 1.0 leaves no rank outside the last
    // bracket.
    EXPECT_FLOAT_EQ(brackets.back().rankRange, 1.0F);
}

} // namespace
} // namespace bingo::test
