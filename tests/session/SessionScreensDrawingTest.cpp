#include "LoginTestSupport.h"
#include "platform/testing/ScreenDrawing.h"
#include "session/AppNewVersionTipUICtrl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The session's screens drawn offscreen as a player sees them: no art left blank, no label past its
// rectangle. The pictures are left for a person to look at (ScreenDrawing::PicturePath).
class SessionScreensDrawingTest : public LoginFixture {
protected:
    void ExpectDrawnWell(const char* screen) {
        plat::test::ScreenDrawing drawing;
        const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(screen));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{}) << screen;
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{}) << screen;
    }

    // The login screen with the offline toggle on, so that no server traffic comes between.
    void OpenLoginOffline() {
        Launch();
        Pump(kFrameSeconds);
        ASSERT_TRUE(ui_.Click(kOfflineToggle));
    }
};

TEST_F(SessionScreensDrawingTest, LoginScreen) {
    OpenLoginOffline();
    ExpectDrawnWell("GameResUpdateUI");
}

TEST_F(SessionScreensDrawingTest, NewVersionPrompt) {
    OpenLoginOffline();
    AppNewVersionTipUICtrl::Show("1.2.0", false, {});
    Pump(1.0);
    ASSERT_TRUE(ui_.IsActive(kVersionPrompt));
    ExpectDrawnWell("AppNewVersionTipUI");
}

TEST_F(SessionScreensDrawingTest, Lobby) {
    OpenLoginOffline();
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    Pump(kFrameSeconds);
    ExpectDrawnWell("DaTingUI");
}

} // namespace
} // namespace bingo::test
