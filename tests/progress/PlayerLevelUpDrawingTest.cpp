#include "PlayerLevelUpFixture.h"
#include "platform/testing/ScreenDrawing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The level-up screen drawn offscreen as a player sees it once its reward is paid: no art left blank, no
// label past its rectangle. The picture is left for a person to look at (ScreenDrawing::PicturePath).
class PlayerLevelUpDrawingTest : public PlayerLevelUpFixture {};

TEST_F(PlayerLevelUpDrawingTest, TheLevelUpScreenWithThreeSlotsAndContinue) {
    Open(7);
    Step(0.0);
    // Past the pay, then through Continue's fade, which begins in the frame after the pay's.
    Step(3.6 + 1.5 + 0.1);
    Step(0.0);
    Step(PlayerLevelUpUICtrl::kContinueFadeSeconds);
    ASSERT_TRUE(ui_.IsActive(Path("Content/Buttons/ContinueButton")));

    plat::test::ScreenDrawing drawing;
    const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath("PlayerLevelUpUI"));
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

} // namespace
} // namespace bingo::test
