#pragma once

namespace bingo {

// The bingo card: 5 columns B I N G O (column c holds the numbers 15c+1 to 15c+15) by 5 rows. Every list
// of a card's cells or numbers is column-major: index = column * 5 + row, the centre is index 12.
inline constexpr int kCardSide = 5;
inline constexpr int kCardCellCount = kCardSide * kCardSide;
inline constexpr int kCardCentreColumn = kCardSide / 2;
inline constexpr int kCardCentreIndex = kCardCellCount / 2;
inline constexpr int kNumbersPerColumn = 15;
inline constexpr int kLowestBallNumber = 1;
inline constexpr int kHighestBallNumber = kCardSide * kNumbersPerColumn;

[[nodiscard]] constexpr int CardCellIndex(int hori, int vert) {
    return hori * kCardSide + vert;
}
[[nodiscard]] constexpr int CardColumnOfCell(int cellIndex) {
    return cellIndex / kCardSide;
}
[[nodiscard]] constexpr int CardRowOfCell(int cellIndex) {
    return cellIndex % kCardSide;
}
[[nodiscard]] constexpr bool IsBallNumber(int number) {
    return number >= kLowestBallNumber && number <= kHighestBallNumber;
}
// The column whose range holds a ball number.
[[nodiscard]] constexpr int CardColumnOfNumber(int ballNumber) {
    return (ballNumber - kLowestBallNumber) / kNumbersPerColumn;
}
[[nodiscard]] constexpr int FirstNumberOfColumn(int hori) {
    return kLowestBallNumber + hori * kNumbersPerColumn;
}

} // namespace bingo
