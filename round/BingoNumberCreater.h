#pragma once

#include "platform/core/Ref.h"
#include "round/BingoGridNode.h"
#include "round/BingoShape.h"

#include <memory>
#include <span>
#include <vector>

namespace bingo {

class BingoGrid;
class BingoPanelCtrl;

// Draws of ball numbers from the shared generator: the offline call plan and shuffled number ranges.
class BingoNumberCreater {
public:
    using NodePtr = std::shared_ptr<BingoGridNode>;
    using NodeLine = std::vector<NodePtr>;

    BingoNumberCreater() = delete;

    // The offline plan of count distinct numbers from 1 to 75, in calling order: count / 5 of every
    // column, the rest from anywhere, then shuffled twice. So a plan of 29 holds 5 to 9 numbers of each
    // column.
    [[nodiscard]] static std::vector<int> CreateSystemCallNumber(int count);

    // count distinct numbers from min (included) to max (excluded) in random order: the range is shuffled
    // whole and cut, so a draw costs one random value per number of the range. Empty for a count below 1.
    [[nodiscard]] static std::vector<int> CreateNumbersForRange(int min, int max, int count);

    // The card's cells of each line, by the records' columns and rows; empty when the card or its grid
    // is gone.
    [[nodiscard]] static std::vector<NodeLine>
    numberShapeToNodeShape(const plat::Ref<BingoPanelCtrl>& panel,
                           std::span<const BingoShape::NumberLine> numberShape);
    [[nodiscard]] static std::vector<NodeLine>
    numberShapeToNodeShape(const BingoGrid& grid, std::span<const BingoShape::NumberLine> numberShape);
};

} // namespace bingo
