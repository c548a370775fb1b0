#pragma once

namespace bingo {

// One cell of a card's pattern model: its number, whether it counts as marked, and its column and row.
struct BingoNumber {
    int number = 0;
    bool isSelect = false;
    int hori = 0;
    int vert = 0;
};

} // namespace bingo
