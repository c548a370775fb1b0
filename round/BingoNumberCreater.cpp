/*
 * Draws distinct ball numbers at random and turns lines of card records into lines of grid cells.
 * The call plan is built from repeated range draws, first column by column and then over all
 * balls, while the shape conversion only looks cells up in a grid.
 */
#include "round/BingoNumberCreater.h"

#include "round/BingoCardLayout.h"
#include "round/BingoGrid.h"
#include "round/BingoPanelCtrl.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace bingo {
namespace {

constexpr int kPlanShuffles = 2;

} // namespace

std::vector<int> BingoNumberCreater::CreateSystemCallNumber(int count) {
    std::vector<int> plan;
    const int perColumn = std::max(count, 0) / kCardSide;
    for (int hori = 0; hori < kCardSide; ++hori) {
        const int first = FirstNumberOfColumn(hori);
        const std::vector<int> column = CreateNumbersForRange(first, first + kNumbersPerColumn, perColumn);
        plan.insert(plan.end(), column.begin(), column.end());
    }
    const std::vector<int> all =
        CreateNumbersForRange(kLowestBallNumber, kHighestBallNumber + 1, kHighestBallNumber);
    for (const int number : all) {
        // std::ssize is signed, so a negative count compares correctly: 0 >= -1 ends the loop at
        // once and the plan stays empty.
        if (std::ssize(plan) >= count) {
            break;
        }
        if (std::ranges::find(plan, number) == plan.end()) {
            plan.push_back(number);
        }
    }
    // The plan starts out grouped by column, so without a shuffle the balls would be called one
    // column after the other.
    for (int shuffle = 0; shuffle < kPlanShuffles; ++shuffle) {
        SomeExtend::RandomConfuse(plan, 0);
    }
    return plan;
}

std::vector<int> BingoNumberCreater::CreateNumbersForRange(int min, int max, int count) {
    const int span = std::max(max - min, 0);
    // A count above the range is cut to it: 20 numbers from 1 up to 16 (excluded) give 15. A
    // reversed range has span 0 and gives none.
    const int taken = std::min(count, span);
    if (taken <= 0) {
        return {};
    }
    std::vector<int> shuffled(static_cast<std::size_t>(span));
    std::iota(shuffled.begin(), shuffled.end(), min);
    SomeExtend::RandomConfuse(shuffled, 0);
    shuffled.resize(static_cast<std::size_t>(taken));
    return shuffled;
}

std::vector<BingoNumberCreater::NodeLine>
BingoNumberCreater::numberShapeToNodeShape(const plat::Ref<BingoPanelCtrl>& panel,
                                           std::span<const BingoShape::NumberLine> numberShape) {
    const BingoGrid* grid = panel ? panel->grid() : nullptr;
    return grid == nullptr ? std::vector<NodeLine>{} : numberShapeToNodeShape(*grid, numberShape);
}

std::vector<BingoNumberCreater::NodeLine>
BingoNumberCreater::numberShapeToNodeShape(const BingoGrid& grid,
                                           std::span<const BingoShape::NumberLine> numberShape) {
    std::vector<NodeLine> lines;
    for (const BingoShape::NumberLine& records : numberShape) {
        NodeLine& cells = lines.emplace_back();
        for (const BingoNumber& record : records) {
            // A record without a cell is skipped, so a line can come out shorter, but every record
            // line keeps its place in the result.
            if (NodePtr cell = grid.GetNode(record.hori, record.vert)) {
                cells.push_back(std::move(cell));
            }
        }
    }
    return lines;
}

} // namespace bingo
