#include "LevelSelectFixture.h"
#include "platform/testing/ScreenDrawing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The carousel over the packaged rooms drawn offscreen as a player sees it, front and rules side: no art
// left blank, no label past its rectangle. The pictures are left for a person to look at.
class LevelSelectDrawingTest : public LevelSelectFixture {
protected:
    void ExpectDrawnWell(const char* picture) {
        plat::test::ScreenDrawing drawing;
        const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(picture));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{}) << picture;
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{}) << picture;
    }
};

TEST_F(LevelSelectDrawingTest, CardsFrontAndRulesSide) {
    OpenPackaged(3);
    ASSERT_TRUE(ui_.Click(kNext));
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    RunPastFades();
    ExpectDrawnWell("LevelSelect");

    ASSERT_TRUE(ui_.Click(CardShowing(2) + "/Content/ContentTip"));
    RunSeconds(LevelItemPrefabCtrl::kLockReturnSeconds);
    ExpectDrawnWell("LevelSelectRules");
}

} // namespace
} // namespace bingo::test
