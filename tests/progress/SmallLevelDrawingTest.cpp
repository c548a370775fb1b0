/*
 * Draws the step board offscreen once a step has finished, and requires that no art is blank and
 * no text leaves its rectangle.
 */
#include "platform/testing/ScreenDrawing.h"
#include "tests/progress/SmallLevelFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class SmallLevelDrawingTest : public SmallLevelFixture {};

TEST_F(SmallLevelDrawingTest, TheBoardAfterAStepWithRewardsAheadAndContinue) {
    // Numbers of three digits on the page 91-105, the player moving from 97 to 98.
    StandOn(97, std::vector<ItemType>{ItemType::Coin, ItemType::Diamond, ItemType::Power, ItemType::Card,
                                      ItemType::Coin});
    Open();
    // 1.4 s for the step and 0.6 s more make 2.0 s, run as forty 50 ms frames and a zero-length
    // one, so Continue is up before drawing.
    Run(kStepSeconds + 0.6);
    ASSERT_TRUE(ui_.IsActive(kContinue));

    plat::test::ScreenDrawing drawing;
    const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath("SmallLevelUI"));
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

} // namespace
} // namespace bingo::test
