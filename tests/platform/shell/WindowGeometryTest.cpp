/*
 * Checks that window points and fractions, both counted from the top left, become pixel positions
 * counted from the bottom left.
 */
#include "platform/shell/WindowGeometry.h"

#include <gtest/gtest.h>

namespace plat::test {
namespace {

TEST(WindowGeometryTest, WindowPointsMapToScreenPixelsFromTheBottomLeft) {
    struct Case {
        const char* description;
        WindowGeometry geometry;
        int x;
        int y;
        Vector2 expected;
    };
    // A point maps to the middle of its window unit: at double density x is (100 + 0.5) * 2 = 201
    // and y is 1200 - 201 = 999. An empty window gives zero.
    const Case cases[] = {
        {"top left", {{800.0F, 600.0F}, {800.0F, 600.0F}}, 0, 0, {0.5F, 599.5F}},
        {"bottom right", {{800.0F, 600.0F}, {800.0F, 600.0F}}, 799, 599, {799.5F, 0.5F}},
        {"high density", {{800.0F, 600.0F}, {1600.0F, 1200.0F}}, 100, 100, {201.0F, 999.0F}},
        {"no window", {{0.0F, 0.0F}, {0.0F, 0.0F}}, 10, 10, {0.0F, 0.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const Vector2 screen = c.geometry.FromWindowPoint(c.x, c.y);
        EXPECT_FLOAT_EQ(screen.x, c.expected.x);
        EXPECT_FLOAT_EQ(screen.y, c.expected.y);
    }
}

TEST(WindowGeometryTest, FractionsOfTheWindowSpanItsPixels) {
    const WindowGeometry geometry{{800.0F, 600.0F}, {1600.0F, 1200.0F}};
    const Vector2 screen = geometry.FromFraction(0.25F, 0.25F);
    // 0.25 * 1600 = 400 across, and 0.25 * 1200 = 300 down from the top leaves 900.
    EXPECT_FLOAT_EQ(screen.x, 400.0F);
    EXPECT_FLOAT_EQ(screen.y, 900.0F);
}

} // namespace
} // namespace plat::test
