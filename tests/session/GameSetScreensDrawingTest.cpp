#include "GameReadingFixture.h"
#include "platform/testing/ScreenDrawing.h"
#include "session/GameSetUICtrl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The settings, rules and rate dialogs drawn offscreen over the lobby or the waiting room, as a player sees
// them once their open animations have ended: no art left blank, no label past its rectangle. The pictures
// are left for a person to look at (ScreenDrawing::PicturePath).
class GameSetScreensDrawingTest : public GameReadingFixture {
protected:
    void ExpectDrawnWell(const std::string& screen, const std::string& picture = {}) {
        Pump(1.0);
        ASSERT_TRUE(ui_.IsActive("Canvas/UIRoot/" + screen));
        plat::test::ScreenDrawing drawing;
        const auto findings =
            drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(picture.empty() ? screen : picture));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{}) << screen;
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{}) << screen;
    }
};

TEST_F(GameSetScreensDrawingTest, SettingsOutsideARound) {
    ReachLobby(true);
    UIManager::instance().OpenUI(UITypeDefine::GameSetUI);
    ExpectDrawnWell("GameSetUI");
}

TEST_F(GameSetScreensDrawingTest, SettingsInARound) {
    ReachLobby(false);
    GameSetUICtrl::Show(GameSetUICtrl::gameMainSet);
    ExpectDrawnWell("GameSetUI", "GameSetUI-round");
}

TEST_F(GameSetScreensDrawingTest, Rules) {
    ReachLobby(false);
    OpenReading();
    UIManager::instance().OpenUI(UITypeDefine::GameRulerUI);
    ExpectDrawnWell("GameRulerUI");
}

TEST_F(GameSetScreensDrawingTest, RatePrompt) {
    ReachLobby(true);
    UIManager::instance().OpenUI(UITypeDefine::GameRateUI);
    ExpectDrawnWell("RateGameUI2");
}

} // namespace
} // namespace bingo::test
