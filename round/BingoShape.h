#pragma once

#include "round/BingoCardLayout.h"
#include "round/BingoNumber.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace bingo {

// The pattern model of one 5x5 card: a record per cell (column-major) and the 13 winning lines.
class BingoShape {
public:
    static constexpr int kLineCount = 13;
    static constexpr int kKeyCellCount = 6;

    // A line as the column-major indexes of its cells, in the line's own order.
    using CellLine = std::array<int, kCardSide>;
    // A completed line as the records of its cells.
    using NumberLine = std::array<BingoNumber, kCardSide>;

    // The winning lines in catalogue order: corners and centre, the main diagonal, the anti-diagonal from
    // the top-right cell, columns 0 to 4 (rows 0 to 4 each), rows 0 to 4 (columns 0 to 4 each).
    static constexpr std::array<CellLine, kLineCount> kLineCatalogue{{
        {0, 4, 20, 24, 12},
        {0, 6, 12, 18, 24},
        {20, 16, 12, 8, 4},
        {0, 1, 2, 3, 4},
        {5, 6, 7, 8, 9},
        {10, 11, 12, 13, 14},
        {15, 16, 17, 18, 19},
        {20, 21, 22, 23, 24},
        {0, 5, 10, 15, 20},
        {1, 6, 11, 16, 21},
        {2, 7, 12, 17, 22},
        {3, 8, 13, 18, 23},
        {4, 9, 14, 19, 24},
    }};

    // A record for every cell, numbered 0 and unmarked; throws std::invalid_argument for a size other than
    // 5x5.
    BingoShape(int hori, int vert);

    [[nodiscard]] int hori() const { return kCardSide; }
    [[nodiscard]] int vert() const { return kCardSide; }

    // Makes the line catalogue the model's lines; until then the model has none.
    void CreateBingoShape();
    [[nodiscard]] const std::vector<CellLine>& bingoShape() const { return _bingoShape; }

    // Record [c, r] takes numbers[c * 5 + r]; a list shorter than the card leaves every record unchanged.
    void InitShapeNumber(std::span<const int> numbers);
    void ClearnState(bool state);
    // Marks every record whose number occurs in numbers; the others keep their mark.
    void SetShapeState(std::span<const int> numbers);
    // The completed lines (every record marked), in catalogue order.
    [[nodiscard]] std::vector<NumberLine> GetShapeBingo() const;
    // Whether GetShapeBingo would answer a line, without building the list.
    [[nodiscard]] bool HasShapeBingo() const;

    // The record of a cell: its number, its mark, its column and row. Throws std::out_of_range off the card.
    [[nodiscard]] BingoNumber At(int cellIndex) const;

    // The six key cells (column-major indexes), drawn from the shared generator: they meet every line and
    // never include the centre. Throws std::invalid_argument for a size other than 5x5.
    [[nodiscard]] static std::array<int, kKeyCellCount> GetKeytNumberIndex(int hori, int vert);

private:
    // One bit per cell index.
    using CellMask = std::uint32_t;
    static constexpr CellMask kAllCells = (CellMask{1} << kCardCellCount) - 1;

    [[nodiscard]] BingoNumber Record(int cellIndex) const;
    [[nodiscard]] bool IsComplete(CellMask line) const { return (marked_ & line) == line; }

    // The records as the cells' numbers and their marks apart, so that a test reads one mask.
    std::array<int, kCardCellCount> numbers_{};
    CellMask marked_ = 0;
    std::vector<CellLine> _bingoShape;
    std::vector<CellMask> lineMasks_; // the cells of each line of _bingoShape, in its order
};

} // namespace bingo
