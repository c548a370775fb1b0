/*
 * Checks card generation mostly by properties that must hold for thousands of seeds, not by stored
 * cards. A test seeds the global random generator, draws a plan of called numbers, lets DrawCard
 * fill a card from it, and then compares the card's numbers and cell marks with the set of early
 * numbers from FirstOf. Two random sources of its own replace the generator where one draw must be
 * fixed or the order of draws is itself under test. The order of calls matters throughout, because
 * the plan and the card take their values from the same generator.
 */
#include "framework/AppConfigs.h"
#include "platform/core/MersenneRandom.h"
#include "platform/core/Random.h"
#include "platform/core/RandomSource.h"
#include "platform/testing/ConsoleCapture.h"
#include "round/BingoCardLayout.h"
#include "round/BingoGrid.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelNumberCreater.h"
#include "round/BingoShape.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

constexpr std::uint32_t kSeeds = 10000;
constexpr int kOfflineCalls = 29;

using Numbers = std::bitset<kHighestBallNumber + 1>;

// Collects the balls among the first count entries as a set, so repeats merge: 40 called twice
// sets one bit. The count is cut to the plan's length because span::first requires that, and
// numbers that aren't balls are left out before they could index past the set.
Numbers FirstOf(std::span<const int> plan, std::size_t count) {
    Numbers window;
    for (const int number : plan.first(std::min(count, plan.size()))) {
        if (IsBallNumber(number)) {
            window.set(static_cast<std::size_t>(number));
        }
    }
    return window;
}

// The marks are copied out of the grid because the next DrawCard call overwrites them there.
struct DrawnCard {
    BingoPanelNumberCreater::CardNumbers card;
    std::array<int, kCardCellCount> marks{};
};

// Fills a fresh card. The one grid is reused with its marks cleared, which keeps ten thousand cards fast.
DrawnCard DrawCard(int bingoCount, std::span<const int> plan) {
    static BingoGrid grid(kCardSide, kCardSide, 1.0f, 1.0f, plat::Vector3::zero());
    // A mark left by the previous card would otherwise be copied out below as if it belonged to
    // this one.
    for (const auto& cell : grid.allNodes()) {
        cell->keyNodeState = BingoGridNode::kPlainNode;
    }
    auto card = BingoPanelNumberCreater::CreateNumber(grid, bingoCount, plan);
    // value() throws when no card was made, so the test for an empty plan calls CreateNumber
    // itself.
    DrawnCard drawn{std::move(card).value(), {}};
    for (std::size_t cell = 0; cell < drawn.marks.size(); ++cell) {
        drawn.marks[cell] = grid.allNodes()[cell]->keyNodeState;
    }
    return drawn;
}

// Every number distinct and within its column's range: the card is sound whatever its plan was.
::testing::AssertionResult IsSoundCard(const std::vector<int>& numbers) {
    // Checked first because the loop reads one number for each cell.
    if (numbers.size() != static_cast<std::size_t>(kCardCellCount)) {
        return ::testing::AssertionFailure() << numbers.size() << " numbers";
    }
    Numbers seen;
    for (int cell = 0; cell < kCardCellCount; ++cell) {
        const int number = numbers[static_cast<std::size_t>(cell)];
        // The ball check has to come before the set is used: a negative number cast to size_t
        // would make test() throw instead of giving a readable failure.
        if (!IsBallNumber(number) || CardColumnOfNumber(number) != CardColumnOfCell(cell)) {
            return ::testing::AssertionFailure() << number << " in cell " << cell;
        }
        if (seen.test(static_cast<std::size_t>(number))) {
            return ::testing::AssertionFailure() << number << " twice";
        }
        seen.set(static_cast<std::size_t>(number));
    }
    return ::testing::AssertionSuccess();
}

// The log level and the random generator are shared by the whole process, so each test sets the
// first on entry and resets the second on exit, whatever source it installed.
class CardGenerationTest : public ::testing::Test {
protected:
    CardGenerationTest() { AppConfigs::logLevel = MyLogLevel::Log; }
    ~CardGenerationTest() override { plat::Random::Reset(); }

    plat::ConsoleCapture console_;
};

TEST_F(CardGenerationTest, TheOfflinePlanHas29DistinctNumbersWithFiveToNinePerColumn) {
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        plat::Random::Seed(seed);
        const std::vector<int> plan = BingoNumberCreater::CreateSystemCallNumber(kOfflineCalls);
        ASSERT_EQ(plan.size(), 29u) << "seed " << seed;
        Numbers seen;
        std::array<int, kCardSide> perColumn{};
        for (const int number : plan) {
            ASSERT_TRUE(IsBallNumber(number)) << "seed " << seed;
            ASSERT_FALSE(seen.test(static_cast<std::size_t>(number))) << "seed " << seed;
            seen.set(static_cast<std::size_t>(number));
            ++perColumn[static_cast<std::size_t>(CardColumnOfNumber(number))];
        }
        // Five numbers are drawn for each column, 25 in all, and the other 4 of the 29 come from
        // the whole range. If all 4 land in one column it has 5 + 4 = 9; if none do it keeps 5.
        for (const int count : perColumn) {
            ASSERT_GE(count, 5) << "seed " << seed;
            ASSERT_LE(count, 9) << "seed " << seed;
        }
    }
}

TEST_F(CardGenerationTest, RangeDrawsAreDistinctAndCapped) {
    plat::Random::Seed(1);
    // The upper end is exclusive: 16 to 31 holds the fifteen numbers 16 to 30, so a request for 20
    // is cut to 15.
    std::vector<int> drawn = BingoNumberCreater::CreateNumbersForRange(16, 31, 20);
    ASSERT_EQ(drawn.size(), 15u) << "capped at the size of the range";
    // Sorted, the draw must equal the full range, which proves in one comparison that nothing
    // repeats or is missing.
    std::ranges::sort(drawn);
    std::vector<int> range(15);
    std::iota(range.begin(), range.end(), 16);
    EXPECT_EQ(drawn, range);
    EXPECT_TRUE(BingoNumberCreater::CreateNumbersForRange(1, 16, 0).empty());
    // A range whose end lies before its start counts as empty.
    EXPECT_TRUE(BingoNumberCreater::CreateNumbersForRange(10, 5, 3).empty());
}

TEST_F(CardGenerationTest, TheKeySetHasSixCellsNeverTheCentreMeetingEveryLine) {
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        plat::Random::Seed(seed);
        const auto keys = BingoShape::GetKeytNumberIndex(kCardSide, kCardSide);
        std::bitset<kCardCellCount> cells;
        for (const int key : keys) {
            ASSERT_GE(key, 0);
            ASSERT_LT(key, kCardCellCount);
            cells.set(static_cast<std::size_t>(key));
        }
        // The set merges repeats, so six bits mean six different cells.
        ASSERT_EQ(cells.count(), 6u) << "seed " << seed;
        ASSERT_FALSE(cells.test(kCardCentreIndex)) << "seed " << seed;
        for (const auto& line : BingoShape::kLineCatalogue) {
            // This is what lets a card be held back: if each line crosses a key cell, no line can
            // be full before some key number is called.
            ASSERT_TRUE(std::ranges::any_of(
                line, [&](int cell) { return cells.test(static_cast<std::size_t>(cell)); }))
                << "seed " << seed;
        }
    }
}

TEST_F(CardGenerationTest, ANonTargetCardKeepsOnEveryLineAKeyNumberCalledAfterThe29th) {
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        plat::Random::Seed(seed);
        const std::vector<int> plan = BingoNumberCreater::CreateSystemCallNumber(kOfflineCalls);
        // The window covers the whole plan here, so a number that isn't early isn't called in
        // these 29 calls at all.
        const Numbers early = FirstOf(plan, kOfflineCalls);
        const DrawnCard drawn = DrawCard(0, plan);
        const auto& numbers = drawn.card.numbers;
        ASSERT_TRUE(IsSoundCard(numbers)) << "seed " << seed;
        ASSERT_FALSE(drawn.card.bingoLine.has_value());
        const auto isEarly = [&](int cell) {
            return early.test(static_cast<std::size_t>(numbers[static_cast<std::size_t>(cell)]));
        };
        // With the key cells on each line, late numbers on all of them are enough to keep every
        // line open. The loop over the lines below checks that outcome directly, without relying
        // on the keys.
        for (const int key : drawn.card.keyNodes) {
            ASSERT_EQ(drawn.marks[static_cast<std::size_t>(key)], BingoGridNode::kKeyOrLineNode)
                << "seed " << seed;
            ASSERT_FALSE(isEarly(key)) << "seed " << seed;
        }
        for (const auto& line : BingoShape::kLineCatalogue) {
            ASSERT_FALSE(std::ranges::all_of(line, isEarly)) << "seed " << seed;
        }
        // The seeded cells, 10 to 14, are exactly the cells with early numbers.
        int seeded = 0;
        int keys = 0;
        for (int cell = 0; cell < kCardCellCount; ++cell) {
            const int mark = drawn.marks[static_cast<std::size_t>(cell)];
            ASSERT_NE(mark, BingoGridNode::kTargetKeyNode) << "seed " << seed;
            // Holds in both directions because no column runs short. A plan gives a column 5 to 9
            // early numbers, enough for its five cells, and leaves at least 15 - 9 = 6 late ones.
            ASSERT_EQ(isEarly(cell), mark == BingoGridNode::kSeededNode)
                << "seed " << seed << " cell " << cell;
            seeded += mark == BingoGridNode::kSeededNode ? 1 : 0;
            keys += mark == BingoGridNode::kKeyOrLineNode ? 1 : 0;
        }
        ASSERT_EQ(keys, 6) << "seed " << seed;
        // The seed budget is drawn from 10 up to but not including 15, and a card without a target
        // line spends all of it on seeded cells.
        ASSERT_GE(seeded, 10) << "seed " << seed;
        ASSERT_LE(seeded, 14) << "seed " << seed;
    }
}

TEST_F(CardGenerationTest, ATargetLineTakesFirst20NumbersWhereverItsColumnAllows) {
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        plat::Random::Seed(seed);
        const std::vector<int> plan = BingoNumberCreater::CreateSystemCallNumber(kOfflineCalls);
        // This window is shorter than the plan, so a column may have fewer early numbers than
        // cells that want one, or none.
        const Numbers early = FirstOf(plan, BingoPanelNumberCreater::kTargetWindowCount);
        const DrawnCard drawn = DrawCard(1, plan);
        const auto& numbers = drawn.card.numbers;
        ASSERT_TRUE(IsSoundCard(numbers)) << "seed " << seed;
        ASSERT_TRUE(drawn.card.bingoLine.has_value());
        const auto& line = *drawn.card.bingoLine;
        const auto onLine = [&](int cell) { return std::ranges::find(line, cell) != line.end(); };
        const auto markOf = [&](int cell) { return drawn.marks[static_cast<std::size_t>(cell)]; };
        for (const int key : drawn.card.keyNodes) {
            // A key cell on the target line carries the line's mark, and only those off the line
            // keep a mark of their own.
            ASSERT_EQ(markOf(key),
                      onLine(key) ? BingoGridNode::kKeyOrLineNode : BingoGridNode::kTargetKeyNode)
                << "seed " << seed;
        }
        int lineCells = 0;
        int seeded = 0;
        for (int column = 0; column < kCardSide; ++column) {
            // The line's cells and the seeded ones take early numbers in row order as long as their column
            // has some left; every other cell takes a later one.
            int windowLeft = 0;
            // The last column asks for the first number of a column after it, which must be one
            // past the highest ball for the count to be complete.
            for (int number = FirstNumberOfColumn(column); number < FirstNumberOfColumn(column + 1);
                 ++number) {
                windowLeft += early.test(static_cast<std::size_t>(number)) ? 1 : 0;
            }
            // The rows must be walked from the top, because windowLeft stands for what the cells
            // above have left over. With one early number in the column and wanting cells in rows
            // 0 and 3, row 0 must have it; windowLeft drops to 0 and row 3 must have a later
            // number.
            for (int row = 0; row < kCardSide; ++row) {
                const int cell = CardCellIndex(column, row);
                const int mark = markOf(cell);
                const bool isEarly =
                    early.test(static_cast<std::size_t>(numbers[static_cast<std::size_t>(cell)]));
                ASSERT_EQ(mark == BingoGridNode::kKeyOrLineNode, onLine(cell)) << "seed " << seed;
                lineCells += onLine(cell) ? 1 : 0;
                seeded += mark == BingoGridNode::kSeededNode ? 1 : 0;
                if (mark == BingoGridNode::kKeyOrLineNode || mark == BingoGridNode::kSeededNode) {
                    ASSERT_EQ(isEarly, windowLeft > 0) << "seed " << seed << " cell " << cell;
                    windowLeft -= isEarly ? 1 : 0;
                } else {
                    ASSERT_FALSE(isEarly) << "seed " << seed << " cell " << cell;
                }
            }
        }
        ASSERT_EQ(lineCells, 5);
        // The five line cells come out of the budget, so 10 to 14 leaves 5 to 9 cells to seed.
        ASSERT_GE(seeded, 5) << "the budget of 10 to 14 counts the line; seed " << seed;
        ASSERT_LE(seeded, 9) << "seed " << seed;
    }
}

TEST_F(CardGenerationTest, TheFirstThreeRoundsHaveATargetCard) {
    int laterRoundsWithout = 0;
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        plat::Random::Seed(seed);
        for (const int cards : {1, 2, 4, 6}) {
            // Rounds count from 0, so 0 to 2 are the first three and 3 is the first that may go
            // without a target.
            for (int rounderTimes = 0; rounderTimes <= 3; ++rounderTimes) {
                const std::vector<int> targets = BingoPanelNumberCreater::InitBingoCount(cards, rounderTimes);
                ASSERT_EQ(targets.size(), static_cast<std::size_t>(cards));
                // The entries are added up as flags, one per card, so the sum is the number of
                // target cards.
                const int count = std::accumulate(targets.begin(), targets.end(), 0);
                if (rounderTimes <= 2) {
                    ASSERT_GE(count, 1)
                        << "seed " << seed << ", " << cards << " cards, round " << rounderTimes;
                } else {
                    laterRoundsWithout += count == 0 ? 1 : 0;
                }
            }
        }
    }
    // Later rounds go without a target with chance 0.8 to the power of the card count, summed over the
    // four card counts: about 0.8 + 0.64 + 0.41 + 0.26 per seed.
    EXPECT_GT(laterRoundsWithout, static_cast<int>(kSeeds * 2));
    // For 10000 seeds the expected total is about 21100, between the bounds of 20000 and 24000.
    EXPECT_LT(laterRoundsWithout, static_cast<int>(kSeeds * 2.4));
}

// Answers a fixed value for draws of one range and the seeded generator's values for all others.
class PinnedRange final : public plat::RandomSource {
public:
    PinnedRange(int min, int maxExclusive, int value) : min_(min), max_(maxExclusive), value_(value) {}

    int NextInt(int min, int maxExclusive) override {
        // Both ends must match for the fixed value to be used, and every draw of that range gets
        // it. A pinned draw doesn't advance the inner generator, so the other draws keep their own
        // sequence.
        return min == min_ && maxExclusive == max_ ? value_ : inner_.NextInt(min, maxExclusive);
    }
    float NextFloat(float min, float max) override { return inner_.NextFloat(min, max); }

private:
    int min_;
    int max_;
    int value_;
    plat::MersenneRandom inner_{3};
};

TEST_F(CardGenerationTest, WithABudgetOfTenATargetCardSeedsFiveCellsBesidesItsLine) {
    plat::Random::Seed(11);
    const std::vector<int> plan = BingoNumberCreater::CreateSystemCallNumber(kOfflineCalls);
    // Installed after the plan is drawn, so the plan comes from seed 11 and only the cards see the
    // pinned budget.
    plat::Random::SetSource(std::make_shared<PinnedRange>(BingoPanelNumberCreater::kMinSeedBudget,
                                                          BingoPanelNumberCreater::kMaxSeedBudget, 10));
    // The source is not reseeded between cards, so the inner generator runs on and the same plan
    // is tried with changing draws.
    for (int card = 0; card < 200; ++card) {
        const DrawnCard drawn = DrawCard(1, plan);
        ASSERT_EQ(std::ranges::count(drawn.marks, BingoGridNode::kSeededNode), 5);
        const Numbers early = FirstOf(plan, BingoPanelNumberCreater::kTargetWindowCount);
        // An upper limit and not an exact count: five line cells and five seeded ones want early
        // numbers, but a column short of them gives a later number instead.
        ASSERT_LE(
            std::ranges::count_if(drawn.card.numbers,
                                  [&](int number) { return early.test(static_cast<std::size_t>(number)); }),
            10);
    }
}

// Records the range of every draw, answering from a seeded generator.
class RecordingRandom final : public plat::RandomSource {
public:
    int NextInt(int min, int maxExclusive) override {
        // Only the requested range is kept, not the answer, so the expected sequence doesn't
        // depend on the generator's values.
        draws.emplace_back(min, maxExclusive);
        return inner_.NextInt(min, maxExclusive);
    }
    float NextFloat(float min, float max) override {
        // The float bounds are not recorded; the pair just keeps the draw's place in the sequence.
        draws.emplace_back(-1, -1);
        return inner_.NextFloat(min, max);
    }

    std::vector<std::pair<int, int>> draws; // (-1, -1) for a float draw

private:
    plat::MersenneRandom inner_{5};
};

// Appends count draws of [min, max) to the expected sequence.
void Expect(std::vector<std::pair<int, int>>& sequence, int count, int min, int max) {
    sequence.insert(sequence.end(), static_cast<std::size_t>(count), {min, max});
}

TEST_F(CardGenerationTest, DrawsComeInTheFixedOrder) {
    // The test keeps its own pointer to the recorder so that it can read and clear the draws while
    // the generator uses it.
    auto recorder = std::make_shared<RecordingRandom>();
    plat::Random::SetSource(recorder);
    const std::vector<int> plan = BingoNumberCreater::CreateSystemCallNumber(kOfflineCalls);
    std::vector<std::pair<int, int>> expected;
    // Shuffling n items costs n draws, each over the full [0, n) instead of a shrinking range.
    // Five columns of 15 give 75 draws of [0, 15).
    Expect(expected, 5 * 15, 0, 15); // five per column, from each shuffled column range
    Expect(expected, 75, 0, 75);     // the whole range for the rest
    Expect(expected, 2 * 29, 0, 29); // two shuffles of the plan
    ASSERT_EQ(recorder->draws, expected);

    const Numbers window = FirstOf(plan, kOfflineCalls);
    // Drops the plan's 75 + 75 + 58 = 208 draws, so the card's own draws start at the front.
    recorder->draws.clear();
    const DrawnCard drawn = DrawCard(0, plan);
    expected.clear();
    Expect(expected, 1, 0, 5);   // the border key row
    Expect(expected, 1, -1, -1); // the corner side
    // The inner key cells: both lists shuffled as often as needed.
    const auto shuffles = static_cast<int>(std::ranges::count(recorder->draws, std::pair{0, 3}));
    // One attempt shuffles two lists of three, which costs 6 draws.
    ASSERT_EQ(shuffles % 6, 0);
    Expect(expected, shuffles, 0, 3);
    Expect(expected, 1, 10, 15); // the budget
    Expect(expected, 19, 0, 19); // the candidate cells: all but the six keys
    for (int column = 0; column < kCardSide; ++column) {
        // The column's numbers are shuffled whole, then the early and the late ones apart. With 6
        // early numbers that is 15 draws of [0, 15), 6 of [0, 6) and 9 of [0, 9), so a column
        // always takes 30 draws.
        Expect(expected, 15, 0, 15);
        int inWindow = 0;
        for (int number = FirstNumberOfColumn(column); number < FirstNumberOfColumn(column + 1); ++number) {
            inWindow += window.test(static_cast<std::size_t>(number)) ? 1 : 0;
        }
        Expect(expected, inWindow, 0, inWindow);
        Expect(expected, 15 - inWindow, 0, 15 - inWindow);
    }
    EXPECT_EQ(recorder->draws, expected);
    EXPECT_TRUE(IsSoundCard(drawn.card.numbers));
}

TEST_F(CardGenerationTest, ATargetCardShufflesTheLinesAfterItsKeyCells) {
    auto recorder = std::make_shared<RecordingRandom>();
    plat::Random::SetSource(recorder);
    const std::vector<int> plan = BingoNumberCreater::CreateSystemCallNumber(kOfflineCalls);
    recorder->draws.clear();
    const DrawnCard drawn = DrawCard(1, plan);
    const auto& draws = recorder->draws;
    // The budget draw serves as the fixed point, because the number of key cell shuffles before it
    // varies. The line shuffle must be the thirteen draws just ahead of it.
    const auto budget = std::ranges::find(draws, std::pair{10, 15});
    ASSERT_NE(budget, draws.end());
    const std::vector<std::pair<int, int>> lineShuffle(budget - 13, budget);
    const std::vector<std::pair<int, int>> thirteenLines(13, {0, 13});
    EXPECT_EQ(lineShuffle, thirteenLines);
    // Cells marked 1 or 2 can't be chosen for seeding. With 9 such cells, 25 - 9 = 16 remain, and
    // the draw after the budget must be [0, 16).
    const int candidates =
        kCardCellCount -
        static_cast<int>(std::ranges::count_if(drawn.marks, [](int mark) { return mark == 1 || mark == 2; }));
    EXPECT_EQ(*(budget + 1), std::pair(0, candidates));
}

struct FlawedPlan {
    const char* what;
    std::vector<int> plan;
    // Part of the expected error text, or null when the plan must cause no error at all.
    const char* logged;
};

TEST_F(CardGenerationTest, AFlawedServerPlanIsLoggedAndStillGivesSoundCards) {
    std::vector<int> repeats(29, 40);
    std::vector<int> outOfRange{0, 76, -3, 1000, 75, 1, 16, 31, 46, 61};
    // Filled up with zeros to the usual 29 entries, so the plan differs from a normal one in its
    // values and not in its length.
    outOfRange.resize(29, 0);
    // The last plan calls 1 to 15 first, so the first column has no later number to offer. Its
    // cells must then do with early ones and still be distinct and in range.
    const std::vector<FlawedPlan> plans{
        {"the same number again and again", repeats, "repeats numbers"},
        {"numbers outside the balls", outOfRange, "outside 1 to 75"},
        {"a single number", {33}, "fewer than the card's"},
        {"nineteen numbers",
         std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         "fewer than the card's"},
        {"a whole column called early",
         {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
          16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         nullptr},
    };
    for (const FlawedPlan& flawed : plans) {
        // Cleared for each plan, so an error logged for an earlier one can't satisfy or spoil the
        // check below.
        console_.Clear();
        for (std::uint32_t seed = 0; seed < 500; ++seed) {
            plat::Random::Seed(seed);
            // Both kinds of card are drawn because they choose early and late numbers differently,
            // and either may run out in its own way.
            for (const int target : {0, 1}) {
                ASSERT_TRUE(IsSoundCard(DrawCard(target, flawed.plan).card.numbers)) << flawed.what;
            }
        }
        if (flawed.logged != nullptr) {
            EXPECT_TRUE(console_.Contains(plat::LogType::Error, flawed.logged)) << flawed.what;
        } else {
            EXPECT_EQ(console_.Count(plat::LogType::Error), 0u) << flawed.what;
        }
    }
}

TEST_F(CardGenerationTest, AnEmptyPlanGivesNoNumbers) {
    // A grid of its own, since DrawCard would throw for a missing card and its shared grid may
    // carry marks.
    BingoGrid grid(kCardSide, kCardSide, 1.0f, 1.0f, plat::Vector3::zero());
    EXPECT_FALSE(BingoPanelNumberCreater::CreateNumber(grid, 1, {}).has_value());
    // The refusal must come before any marking, so the first cell is still plain even though a
    // target card was asked for.
    EXPECT_EQ(grid.allNodes().front()->keyNodeState, BingoGridNode::kPlainNode);
}

TEST_F(CardGenerationTest, InTheFirstRoundASingleCardIsATarget) {
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        plat::Random::Seed(seed);
        // The exact list also fixes the entry's value at 1, and no seed may change it.
        EXPECT_EQ(BingoPanelNumberCreater::InitBingoCount(1, 0), std::vector<int>{1});
    }
}

} // namespace
} // namespace bingo
