/*
 * Models a 5x5 card as 25 numbers and a 25-bit mask of marked cells, so testing a winning line is
 * one comparison of masks. CreateBingoShape has to run before the line queries, which find nothing
 * until then. Numbers come in through InitShapeNumber and marks through SetShapeState, which
 * compares against the numbers held at that moment, so the numbers go first. The choice of key
 * cells stands apart: it is static and reads no card state.
 */
#include "round/BingoShape.h"

#include "platform/core/Random.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>

namespace bingo {
namespace {

constexpr float kCornerSideChance = 0.5f;
constexpr int kLastIndex = kCardSide - 1;
// Keys 0 to 2 lie in the outer columns; keys 3 to 5 are the inner cells.
constexpr std::size_t kBorderKeyCount = 3;

void RequireCardSize(int hori, int vert) {
    if (hori != kCardSide || vert != kCardSide) {
        throw std::invalid_argument("BingoShape: a card is " + std::to_string(kCardSide) + "x" +
                                    std::to_string(kCardSide) + ", not " + std::to_string(hori) + "x" +
                                    std::to_string(vert));
    }
}

std::ptrdiff_t PositionOf(const std::vector<int>& list, int value) {
    return std::distance(list.begin(), std::ranges::find(list, value));
}

} // namespace

BingoShape::BingoShape(int hori, int vert) {
    RequireCardSize(hori, vert);
}

// Builds one mask per line, in the same order as _bingoShape, because GetShapeBingo uses one index
// for both lists. The main diagonal {0, 6, 12, 18, 24} sets those five bits and gives 0x1041041.
// Clearing lineMasks_ first keeps the lists equally long when this runs again.
void BingoShape::CreateBingoShape() {
    _bingoShape.assign(kLineCatalogue.begin(), kLineCatalogue.end());
    lineMasks_.clear();
    for (const CellLine& line : _bingoShape) {
        CellMask cells = 0;
        for (const int cell : line) {
            cells |= CellMask{1} << static_cast<unsigned>(cell);
        }
        lineMasks_.push_back(cells);
    }
}

// Numbers beyond the first 25 are ignored. Marks stay as they are, so a card that is dealt anew
// also needs ClearnState(false).
void BingoShape::InitShapeNumber(std::span<const int> numbers) {
    if (numbers.size() < numbers_.size()) {
        return;
    }
    std::copy_n(numbers.begin(), numbers_.size(), numbers_.begin());
}

// True marks all 25 cells, false unmarks them; the numbers are untouched.
void BingoShape::ClearnState(bool state) {
    marked_ = state ? kAllCells : 0;
}

// A 0 in the list marks every cell that is still numbered 0.
void BingoShape::SetShapeState(std::span<const int> numbers) {
    // Ball numbers are looked up in a table of the given ones, any other number by a scan of the list. The
    // marks are gathered without branches: which records hold daubed numbers is unforeseeable.
    std::array<bool, kHighestBallNumber + 1> isGiven{};
    for (const int number : numbers) {
        if (IsBallNumber(number)) {
            isGiven[static_cast<std::size_t>(number)] = true;
        }
    }
    CellMask given = 0;
    for (std::size_t cell = 0; cell < numbers_.size(); ++cell) {
        const int number = numbers_[cell];
        const bool isMarked = IsBallNumber(number) ? isGiven[static_cast<std::size_t>(number)]
                                                   : std::ranges::find(numbers, number) != numbers.end();
        given |= static_cast<CellMask>(isMarked) << cell;
    }
    // Or-ing adds to the earlier marks, so numbers can be passed in one at a time or all together.
    marked_ |= given;
}

std::vector<BingoShape::NumberLine> BingoShape::GetShapeBingo() const {
    std::vector<NumberLine> completed;
    for (std::size_t line = 0; line < _bingoShape.size(); ++line) {
        if (!IsComplete(lineMasks_[line])) {
            continue;
        }
        NumberLine records;
        std::ranges::transform(_bingoShape[line], records.begin(), [this](int cell) { return Record(cell); });
        completed.push_back(records);
    }
    return completed;
}

bool BingoShape::HasShapeBingo() const {
    return std::ranges::any_of(lineMasks_, [this](CellMask line) { return IsComplete(line); });
}

BingoNumber BingoShape::At(int cellIndex) const {
    if (cellIndex < 0 || cellIndex >= kCardCellCount) {
        throw std::out_of_range("BingoShape: no cell " + std::to_string(cellIndex));
    }
    return Record(cellIndex);
}

// Does no range check; At does it for outside callers, and the line catalogue holds only cells 0
// to 24.
BingoNumber BingoShape::Record(int cellIndex) const {
    const auto cell = static_cast<std::size_t>(cellIndex);
    // The shift binds tighter than the &, so this moves the cell's bit to the lowest place and
    // then isolates it.
    return {numbers_[cell], (marked_ >> cell & 1U) != 0, CardColumnOfCell(cellIndex),
            CardRowOfCell(cellIndex)};
}

std::array<int, BingoShape::kKeyCellCount> BingoShape::GetKeytNumberIndex(int hori, int vert) {
    RequireCardSize(hori, vert);
    // The row is drawn before the side, and both before the shuffles. Changing that order would
    // give a different card for the same seed.
    const int borderRow = plat::Random::Range(0, kCardSide);
    const bool leftCorners = plat::Random::Value() < kCornerSideChance;
    std::array<int, kKeyCellCount> keys{};
    // Two corners on one side cover that column, rows 0 and 4, both diagonals and the corner line;
    // the third key covers the opposite column. The inner keys cover the remaining columns and
    // rows.
    if (leftCorners) {
        keys[0] = CardCellIndex(0, 0);
        keys[1] = CardCellIndex(0, kLastIndex);
        keys[2] = CardCellIndex(kLastIndex, borderRow);
    } else {
        keys[0] = CardCellIndex(kLastIndex, kLastIndex);
        keys[1] = CardCellIndex(kLastIndex, 0);
        keys[2] = CardCellIndex(0, borderRow);
    }
    // One inner cell in each of columns 1 to 3 and rows 1 to 3, never the centre: the middle column is
    // paired with a row other than the middle one.
    const std::vector<int> inner{1, 2, 3};
    std::vector<int> columns = inner;
    std::vector<int> rows = inner;
    // Shuffles both lists until the 2s stand at different positions. Columns {2, 1, 3} with rows
    // {1, 2, 3} pass and give the cells (2,1), (1,2) and (3,3), which are indexes 11, 7 and 18.
    // Columns {2, 1, 3} with rows {2, 3, 1} would give the centre and are shuffled again.
    do {
        SomeExtend::RandomConfuse(columns, 0);
        SomeExtend::RandomConfuse(rows, 0);
    } while (PositionOf(columns, kCardCentreColumn) == PositionOf(rows, kCardCentreColumn));
    for (std::size_t i = 0; i < inner.size(); ++i) {
        keys[kBorderKeyCount + i] = CardCellIndex(columns[i], rows[i]);
    }
    return keys;
}

} // namespace bingo
