#include "platform/testing/ScreenDrawing.h"
#include "tests/session/GameReadingCenterTestSupport.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The centre part drawn offscreen in its two states: no art left blank, no label past its rectangle. The
// pictures are left for a person to look at (ScreenDrawing::PicturePath).
class GameReadingCenterDrawingTest : public ReadingCenterFixture {
protected:
    void ExpectDrawnWell(const char* picture) {
        plat::test::ScreenDrawing drawing;
        const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(picture));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{}) << picture;
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{}) << picture;
    }
};

// A level-3 player choosing: the 4-card item still locked, the 6-card one out of reach.
TEST_F(GameReadingCenterDrawingTest, Choosing) {
    SetWallet({100, 5000, 2}, 3);
    Open(kRoomCost10);
    centre_->rounderSatartWaitTime()->SetText("The next round starts in 12s");
    centre_->ShowTipSelectCardByType();
    centre_->UpdateTopPartState();
    RunSeconds(0.5);
    ExpectDrawnWell("ReadingCenterPart-Choosing");
}

// Watching a round of the room after paying 4 cards at bet 2 with auto-daub.
TEST_F(GameReadingCenterDrawingTest, PaidWhileWatching) {
    SetWallet({100, 5000, 2});
    KXOther::i()->lastRounderBetTimes = 2;
    KXOther::i()->isAutoDaub = true;
    KXSwapValue::isPlayOnline = true;
    KXSwapValue::nowRounderData.NowState = 1;
    KXSwapValue::nowRounderData.RounderTimes = 3;
    Open(kRoomCost10);
    ASSERT_TRUE(ui_.SetToggle(Card(2), true));
    centre_->InitCallNumber();
    centre_->UpdateTopPartState();
    centre_->rounderSatartWaitTime()->SetText("7 bingos left");
    RunSeconds(0.5);
    ExpectDrawnWell("ReadingCenterPart-Paid");
}

} // namespace
} // namespace bingo::test
