#include "round/BingoShape.h"

#include "platform/core/Random.h"
#include "toolkit/SomeExtend.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>

namespace bingo {
namespace {

constexpr float kCornerSideChance = 0.5f;
constexpr int kLastIndex = kCardSide - 1;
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
    for (int cell = 0; cell < kCardCellCount; ++cell) {
        BingoNumber& record = _shape[static_cast<std::size_t>(cell)];
        record.hori = CardColumnOfCell(cell);
        record.vert = CardRowOfCell(cell);
    }
}

void BingoShape::CreateBingoShape() {
    _bingoShape.assign(kLineCatalogue.begin(), kLineCatalogue.end());
}

void BingoShape::InitShapeNumber(std::span<const int> numbers) {
    if (numbers.size() < _shape.size()) {
        return;
    }
    for (std::size_t cell = 0; cell < _shape.size(); ++cell) {
        _shape[cell].number = numbers[cell];
    }
}

void BingoShape::ClearnState(bool state) {
    for (BingoNumber& record : _shape) {
        record.isSelect = state;
    }
}

void BingoShape::SetShapeState(std::span<const int> numbers) {
    for (BingoNumber& record : _shape) {
        if (std::ranges::find(numbers, record.number) != numbers.end()) {
            record.isSelect = true;
        }
    }
}

std::vector<BingoShape::NumberLine> BingoShape::GetShapeBingo() const {
    std::vector<NumberLine> completed;
    for (const CellLine& line : _bingoShape) {
        const bool complete = std::ranges::all_of(line, [this](int cell) { return At(cell).isSelect; });
        if (!complete) {
            continue;
        }
        NumberLine records;
        std::ranges::transform(line, records.begin(), [this](int cell) { return At(cell); });
        completed.push_back(records);
    }
    return completed;
}

const BingoNumber& BingoShape::At(int cellIndex) const {
    return _shape.at(static_cast<std::size_t>(cellIndex));
}

std::array<int, BingoShape::kKeyCellCount> BingoShape::GetKeytNumberIndex(int hori, int vert) {
    RequireCardSize(hori, vert);
    const int borderRow = plat::Random::Range(0, kCardSide);
    const bool leftCorners = plat::Random::Value() < kCornerSideChance;
    std::array<int, kKeyCellCount> keys{};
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
