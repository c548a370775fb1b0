#include "SummaryFixture.h"
#include "platform/testing/ScreenDrawing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The summary drawn offscreen as a player sees it once its sequence has run: no art left blank, no label
// past its rectangle. The pictures are left for a person to look at (ScreenDrawing::PicturePath).
class SummaryDrawingTest : public SummaryFixture {
protected:
    static void ExpectDrawnWell(const char* picture) {
        plat::test::ScreenDrawing drawing;
        const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(picture));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{}) << picture;
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{}) << picture;
    }
};

TEST_F(SummaryDrawingTest, EveryRewardWithTheBox) {
    FarFromLevelUp();
    Collect({{ItemType::Coin, 12500},
             {ItemType::Diamond, 3},
             {ItemType::Xp, 60},
             {ItemType::Power, 2},
             {ItemType::Box, 2}});
    Open();
    ASSERT_TRUE(TimeOf([this] { return ui_.IsActive(Path("Content/ContinueButton")); }).has_value());
    Run(1.0);
    ExpectDrawnWell("SummaryUI");
}

TEST_F(SummaryDrawingTest, ABingoRound) {
    Collect({{ItemType::Coin, 300}, {ItemType::Bingo, 2}});
    Open();
    ASSERT_TRUE(TimeOf([this] { return ui_.IsActive(Path("Content/ContinueButton")); }).has_value());
    Run(1.0);
    ExpectDrawnWell("SummaryUIBingo");
}

} // namespace
} // namespace bingo::test
