#include "platform/testing/ScreenDrawing.h"
#include "tests/round/GameMainUICtrlFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class GameMainUICtrlDrawingTest : public RoundControllerFixture {
protected:
    // Draws the world, leaves the picture at /tmp/w2-<name>.png and checks it.
    static void DrawAndCheck(const std::string& name) {
        plat::test::ScreenDrawing screen;
        const auto findings = screen.DrawTo("/tmp/w2-" + name + ".png");
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
    }
};

TEST_F(GameMainUICtrlDrawingTest, ARoundInPlayAndItsRecapDraw) {
    KXSwapValue::gameInRightShowType = KXSwapValue::kCalledNumbersView;
    StartOffline(4);
    ASSERT_TRUE(StepUntil(GameState::Playing, 6.0));
    Step(3 * KXConst::callNumberIntervals[kFastestSpeed]);
    DrawAndCheck("GameMainUI");

    // Nothing daubed: every card misses its called numbers, and the recap gathers the four cards.
    KXSwapValue::gameState(GameState::GameOver);
    Step(3.5);
    DrawAndCheck("GameMainUI-recap");
}

} // namespace
} // namespace bingo::test
