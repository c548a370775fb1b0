#include "GameReadingFixture.h"
#include "data/net/NetDefine.h"
#include "platform/testing/ScreenDrawing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The waiting room drawn offscreen as a player sees it, online with the room's counters and offline after
// the mode change: no art left blank, no label past its rectangle. The pictures are left for a person to
// look at (ScreenDrawing::PicturePath).
class GameReadingDrawingTest : public GameReadingFixture {
protected:
    void ExpectDrawnWell(const std::string& picture) {
        plat::test::ScreenDrawing drawing;
        const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(picture));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{}) << picture;
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{}) << picture;
    }
};

TEST_F(GameReadingDrawingTest, OnlineWaitingForPlayers) {
    ReachLobby(true);
    RounderStateMsgCont round;
    round.NowState = NetDefine::RounderWaitUser;
    round.NowStateWaitTime = 9000;
    round.CardUserCount = 12;
    round.CardCount = 31;
    round.AllBingoCount = 8;
    OpenReading(round, 2);
    Pump(kFrameSeconds);
    ExpectDrawnWell("GameReadingUI");
}

TEST_F(GameReadingDrawingTest, OfflineAfterTheModeChange) {
    ReachLobby(true);
    OpenReading();
    ASSERT_TRUE(ui_.Click(At("Content/Left/OnlineModeRect/OfflineModeToggle")));
    Pump(GameReadingUICtrl::kModeChangeSeconds + kFrameSeconds);
    ExpectDrawnWell("GameReadingUI-offline");
}

} // namespace
} // namespace bingo::test
