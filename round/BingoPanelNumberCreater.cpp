/*
 * Chooses which cards of a round are steered towards a bingo and fills a card with numbers. A fill
 * first marks cells through keyNodeState, then turns the first part of the call plan into a
 * window, and last gives marked cells numbers from inside or outside that window. The marks are
 * the only link between these steps, so they must be set before the numbers are drawn. Problems in
 * the plan are logged but do not stop the fill.
 */
#include "round/BingoPanelNumberCreater.h"

#include "framework/Util.h"
#include "platform/core/Random.h"
#include "round/BingoCardLayout.h"
#include "round/BingoGrid.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelCtrl.h"
#include "round/CallNumberManager.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <string>

namespace bingo {

// Gives each card a target of 1 or 0. While allRounderTimes is within the limit, one random card
// is sure to get 1 and the others go by chance; above it, chance decides for every card. A
// negative panelCount counts as zero.
std::vector<int> BingoPanelNumberCreater::InitBingoCount(int panelCount, int allRounderTimes) {
    std::vector<int> targets(static_cast<std::size_t>(std::max(panelCount, 0)), 0);
    std::vector<int> shuffled(targets.size());
    std::iota(shuffled.begin(), shuffled.end(), 0);
    SomeExtend::RandomConfuse(shuffled, 0);
    if (allRounderTimes <= kAlwaysTargetRounderTimes && !shuffled.empty()) {
        // Taking the card out of the list keeps the loop below from overwriting its target. If the
        // order is 2, 0, 3, 1, card 1 gets the sure target and cards 2, 0 and 3 are drawn.
        targets[static_cast<std::size_t>(SomeExtend::PopTail(shuffled))] = 1;
    }
    for (const int panel : shuffled) {
        targets[static_cast<std::size_t>(panel)] = plat::Random::Value() < kTargetChance ? 1 : 0;
    }
    return targets;
}

std::optional<BingoPanelNumberCreater::CardNumbers>
BingoPanelNumberCreater::CreateNumber(const plat::Ref<BingoPanelCtrl>& panel, int bingoCount) {
    BingoGrid* grid = panel ? panel->grid() : nullptr;
    if (grid == nullptr) {
        return std::nullopt;
    }
    return CreateNumber(*grid, bingoCount, CallNumberManager::instance().willCallNumbers());
}

std::optional<BingoPanelNumberCreater::CardNumbers>
BingoPanelNumberCreater::CreateNumber(BingoGrid& grid, int bingoCount, std::span<const int> plan) {
    // Without a plan there is no window to draw from, so the card gets no numbers and its cells
    // stay unmarked.
    if (plan.empty()) {
        return std::nullopt;
    }
    const bool hasBingo = bingoCount > 0;
    CardNumbers card;
    if (hasBingo) {
        CreateHaveBingoNumbers(grid, card);
    } else {
        CreateNoBingoNumbers(grid, card);
    }
    const int windowCount = hasBingo ? kTargetWindowCount : kOtherWindowCount;
    LogPlanProblems(plan, windowCount);
    card.numbers = RealCreatePanelNumbers(grid, MakeWindow(plan, windowCount), hasBingo);
    return card;
}

void BingoPanelNumberCreater::CreateHaveBingoNumbers(BingoGrid& grid, CardNumbers& card) {
    // The keys are marked before the line, so that a cell in both ends up with the line's mark. In
    // the other order it would keep the key mark, which is never seeded, and the line would lose a
    // window number.
    card.keyNodes = MarkClassBingoNode(grid, BingoGridNode::kTargetKeyNode);
    std::vector<BingoShape::CellLine> lines(BingoShape::kLineCatalogue.begin(),
                                            BingoShape::kLineCatalogue.end());
    SomeExtend::RandomConfuse(lines, 0);
    // The catalogue is constant, so a copy is shuffled and its front taken as a random line. Its
    // entries are indexes into the grid's column-major cell list.
    card.bingoLine = lines.front();
    for (const int cell : lines.front()) {
        grid.allNodes()[static_cast<std::size_t>(cell)]->keyNodeState = BingoGridNode::kKeyOrLineNode;
    }
}

void BingoPanelNumberCreater::CreateNoBingoNumbers(BingoGrid& grid, CardNumbers& card) {
    // Key cells get the mark that line cells have on a target card. Here hasBingo is false, so the
    // fill reads it the other way: these cells are kept from being seeded.
    card.keyNodes = MarkClassBingoNode(grid, BingoGridNode::kKeyOrLineNode);
}

std::array<int, BingoShape::kKeyCellCount> BingoPanelNumberCreater::MarkClassBingoNode(BingoGrid& grid,
                                                                                       int nodestate) {
    const auto keys = BingoShape::GetKeytNumberIndex(grid.horiCount(), grid.vertiCount());
    for (const int cell : keys) {
        grid.allNodes()[static_cast<std::size_t>(cell)]->keyNodeState = nodestate;
    }
    return keys;
}

// Seeds a budget of cells (the chosen line counting towards it) with window numbers and fills the other
// cells from outside the window, column by column; a column whose window numbers run out falls back to
// the others without using the budget.
std::vector<int> BingoPanelNumberCreater::RealCreatePanelNumbers(BingoGrid& grid,
                                                                 const Window& systemCallNumber,
                                                                 bool hasBingo) {
    const int budget = plat::Random::Range(kMinSeedBudget, kMaxSeedBudget);
    const auto& cells = grid.allNodes();
    std::vector<int> candidates;
    candidates.reserve(cells.size());
    int lineCount = 0;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const int mark = cells[cell]->keyNodeState;
        // Line cells get window numbers by their own mark and key cells should stay outside the
        // window, so neither may be drawn as a seed.
        if (mark != BingoGridNode::kKeyOrLineNode && mark != BingoGridNode::kTargetKeyNode) {
            candidates.push_back(static_cast<int>(cell));
        }
        lineCount += hasBingo && mark == BingoGridNode::kKeyOrLineNode ? 1 : 0;
    }
    SomeExtend::RandomConfuse(candidates, 0);
    // A budget of 12 with 5 line cells leaves 7 seeds. The difference is raised to 0 before the
    // cast, because a negative value would become a huge unsigned one and seed every candidate.
    const auto seeded =
        std::min(static_cast<std::size_t>(std::max(budget - lineCount, 0)), candidates.size());
    for (std::size_t i = 0; i < seeded; ++i) {
        cells[static_cast<std::size_t>(candidates[i])]->keyNodeState = BingoGridNode::kSeededNode;
    }

    std::vector<int> numbers;
    numbers.reserve(kCardCellCount);
    std::vector<int> windowList;
    std::vector<int> restList;
    windowList.reserve(kNumbersPerColumn);
    restList.reserve(kNumbersPerColumn);
    int taken = 0;
    for (int hori = 0; hori < kCardSide; ++hori) {
        const int first = FirstNumberOfColumn(hori);
        windowList.clear();
        restList.clear();
        // The column's whole range is split into numbers inside and outside the window. Each is in
        // one list only and leaves it when used, so a column never repeats a number.
        for (const int number :
             BingoNumberCreater::CreateNumbersForRange(first, first + kNumbersPerColumn, kNumbersPerColumn)) {
            (systemCallNumber.test(static_cast<std::size_t>(number)) ? windowList : restList)
                .push_back(number);
        }
        SomeExtend::RandomConfuse(windowList, 0);
        SomeExtend::RandomConfuse(restList, 0);
        for (int vert = 0; vert < kCardSide; ++vert) {
            // Columns run outside and rows inside, so the numbers are pushed in the same order as
            // the cells and can be matched by index.
            const int mark = cells[static_cast<std::size_t>(CardCellIndex(hori, vert))]->keyNodeState;
            const bool seededCell =
                mark == BingoGridNode::kSeededNode || (hasBingo && mark == BingoGridNode::kKeyOrLineNode);
            // A cell that is not seeded also takes a window number when the column has no others
            // left. The range must hold at least as many numbers as the column has rows, so that
            // one list can still serve each cell.
            if ((taken < budget && seededCell && !windowList.empty()) || restList.empty()) {
                numbers.push_back(SomeExtend::PopTail(windowList));
                ++taken;
            } else {
                numbers.push_back(SomeExtend::PopTail(restList));
            }
        }
    }
    return numbers;
}

BingoPanelNumberCreater::Window BingoPanelNumberCreater::MakeWindow(std::span<const int> plan,
                                                                    int windowCount) {
    Window window;
    // The length is capped at the plan's size because a span must not be cut longer than it is. A
    // short plan just gives a smaller window.
    for (const int number : plan.first(std::min(plan.size(), static_cast<std::size_t>(windowCount)))) {
        // The number is used as an index into the window, so anything that is not a ball is left
        // out.
        if (IsBallNumber(number)) {
            window.set(static_cast<std::size_t>(number));
        }
    }
    return window;
}

void BingoPanelNumberCreater::LogPlanProblems(std::span<const int> plan, int windowCount) {
    Window seen;
    bool repeats = false;
    bool outOfRange = false;
    for (const int number : plan) {
        if (!IsBallNumber(number)) {
            outOfRange = true;
            continue;
        }
        const auto bit = static_cast<std::size_t>(number);
        // A number already seen is a repeat. Repeats matter because they set the same bit, leaving
        // the window with fewer different numbers than windowCount.
        repeats = repeats || seen.test(bit);
        seen.set(bit);
    }
    std::string problems;
    if (std::ssize(plan) < windowCount) {
        problems += " holds " + std::to_string(plan.size()) + " numbers, fewer than the card's " +
                    std::to_string(windowCount) + ";";
    }
    if (repeats) {
        problems += " repeats numbers;";
    }
    if (outOfRange) {
        problems += " holds numbers outside " + std::to_string(kLowestBallNumber) + " to " +
                    std::to_string(kHighestBallNumber) + ";";
    }
    if (!problems.empty()) {
        // Each problem ends in a semicolon, so the last one is cut off: a plan that only repeats
        // gives "the call plan repeats numbers".
        problems.pop_back();
        Util::LogError("BingoPanelNumberCreater: the call plan" + problems);
    }
}

} // namespace bingo
