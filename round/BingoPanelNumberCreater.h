#pragma once

#include "data/config/KXConfig.h"
#include "platform/core/Ref.h"
#include "round/BingoCardLayout.h"
#include "round/BingoShape.h"

#include <array>
#include <bitset>
#include <optional>
#include <span>
#include <vector>

namespace bingo {

class BingoGrid;
class BingoPanelCtrl;

// Fills a new card from the round's call plan, steering how soon it can reach a bingo. A target card gets
// one line of numbers called within the first 20 calls; any other card keeps, on each of its 13 lines, a
// key cell whose number is not among the first 29 calls. Every draw comes from the shared generator, in a
// fixed order, so a seed fixes the card.
class BingoPanelNumberCreater {
public:
    static constexpr int kTargetWindowCount = 20;
    static constexpr int kOtherWindowCount = KXConfig::offLineCallNumberCount;
    static constexpr int kMinSeedBudget = 10;
    static constexpr int kMaxSeedBudget = 15; // excluded
    // Rounds played before this one up to which one card is always a target (the first three rounds).
    static constexpr int kAlwaysTargetRounderTimes = 2;
    static constexpr float kTargetChance = 0.2f;

    // What a fill chose, besides the marks it left on the cells.
    struct CardNumbers {
        std::array<int, BingoShape::kKeyCellCount> keyNodes{}; // column-major cell indexes
        std::optional<BingoShape::CellLine> bingoLine;         // the chosen line of a target card
        std::vector<int> numbers;                              // 25 numbers, column-major
    };

    BingoPanelNumberCreater() = delete;

    // The target count (0 or 1) of each of a round's cards, by card index: the cards are shuffled; while
    // the player has played at most two rounds the last of them is a target, and each other one is a
    // target with the chance above.
    [[nodiscard]] static std::vector<int> InitBingoCount(int panelCount, int allRounderTimes);

    // The card's fill from CallNumberManager's plan; none when the plan is empty or the card has no grid.
    // bingoCount above 0 makes a target card.
    [[nodiscard]] static std::optional<CardNumbers> CreateNumber(const plat::Ref<BingoPanelCtrl>& panel,
                                                                 int bingoCount);

    // The same for the cells of a new grid and a given plan. A plan with repeats, numbers outside 1 to 75 or
    // fewer numbers than the card's window is logged and still gives 25 distinct numbers in their columns.
    [[nodiscard]] static std::optional<CardNumbers> CreateNumber(BingoGrid& grid, int bingoCount,
                                                                 std::span<const int> plan);

private:
    using Window = std::bitset<kHighestBallNumber + 1>;

    static void CreateHaveBingoNumbers(BingoGrid& grid, CardNumbers& card);
    static void CreateNoBingoNumbers(BingoGrid& grid, CardNumbers& card);
    static std::array<int, BingoShape::kKeyCellCount> MarkClassBingoNode(BingoGrid& grid, int nodestate);
    static std::vector<int> RealCreatePanelNumbers(BingoGrid& grid, const Window& systemCallNumber,
                                                   bool hasBingo);

    [[nodiscard]] static Window MakeWindow(std::span<const int> plan, int windowCount);
    static void LogPlanProblems(std::span<const int> plan, int windowCount);
};

} // namespace bingo
