#include "progress/MapRewardUICtrl.h"

#include <optional>
#include <ostream>

#include <gtest/gtest.h>

namespace bingo {

void PrintTo(const MapRewardUICtrl::MapGrid& grid, std::ostream* out) {
    *out << grid.columns << " x " << grid.rows << " of " << grid.tileWidth << " x " << grid.tileHeight;
}

namespace test {
namespace {

using Grid = MapRewardUICtrl::MapGrid;

TEST(MapRewardGridTest, TakesTheNearestColumnCountThatDividesThePieces) {
    struct Case {
        float width;
        float height;
        int pieces;
        std::optional<Grid> grid;
    };
    const Case cases[] = {
        {600, 400, 24, Grid{6, 4, 100, 100}},
        {700, 100, 7, Grid{7, 1, 100, 100}},
        // 3 does not divide 10; 2, tried next, does (4 is never tried).
        {500, 500, 10, Grid{2, 5, 250, 100}},
        // 6, 5, 8, 4 fail; 9 is taken.
        {400, 100, 9, Grid{9, 1, 400.0F / 9.0F, 100}},
        // The packaged rooms' counts in the screen's 600 × 400.
        {600, 400, 12, Grid{4, 3, 150, 400.0F / 3.0F}},
        {600, 400, 20, Grid{5, 4, 120, 100}},
        // c = 250 and d = 2.5, which rounds to the even 2 (3 would also divide 6).
        {625, 600, 6, Grid{2, 3, 312.5F, 200}},
        // d = 0: no column count.
        {10, 400, 1, std::nullopt},
        // A prime beyond the twenty candidates 12, 11, 14, … 2.
        {600, 400, 97, std::nullopt},
        {600, 400, 0, std::nullopt},
        {600, 400, -4, std::nullopt},
        {0, 400, 12, std::nullopt},
        {600, -1, 12, std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << item.width << " x " << item.height << ", " << item.pieces);
        EXPECT_EQ(MapRewardUICtrl::LayoutGrid(item.width, item.height, item.pieces), item.grid);
    }
}

} // namespace
} // namespace test
} // namespace bingo
