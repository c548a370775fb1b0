#include "GameReadingFixture.h"
#include "data/player/PlayerData.h"
#include "framework/ProjectCommonFunction.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/ui/Text.h"
#include "round/RoundHooks.h"
#include "session/TopBarCtrl.h"
#include "session/WelcomeUICtrl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The bar inside the packaged lobby and waiting room, opened as a player reaches them: every node it binds
// found, the round's hook answering it, and drawn offscreen (no art left blank, no label past its
// rectangle). The pictures are left for a person to look at (ScreenDrawing::PicturePath).
class TopBarDrawingTest : public GameReadingFixture {
protected:
    // Checks the bar of the screen and draws the screen into the picture.
    void ExpectBarShownWell(const std::string& screen, const std::string& picture) {
        const std::string bar = screen + "/TopBarPos/TopBar/";
        for (const char* child :
             {"Coin", "Coin/CoinCount", "Coin/CoinIcon", "Diamond", "Diamond/DiamondCount",
              "Diamond/DiamondIcon", "Power", "Power/PowerCount", "Power/PowerIcon", "key", "key/KeyCount",
              "key/KeyIcon", "PlayerHeadPic", "Set", "Home"}) {
            EXPECT_TRUE(ui_.IsActive(bar + child)) << bar + child;
        }
        const auto newest = TopBarCtrl::instance();
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->node(), ui_.Find(bar.substr(0, bar.size() - 1)));
        EXPECT_EQ(RoundHooks::topBar().instance(), newest->node());
        EXPECT_EQ(RoundHooks::topBar().GetIconByType(ItemType::Coin), newest->coinIcon);
        EXPECT_EQ(ui_.Text(bar + "Coin/CoinCount"),
                  ProjectCommonFunction::GetMonoyString(PlayerData::i()->coinCount));
        EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
        EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);

        plat::test::ScreenDrawing drawing;
        const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(picture));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{}) << picture;
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{}) << picture;
    }
};

TEST_F(TopBarDrawingTest, InTheLobby) {
    WelcomeUICtrl::isAcceptPrivate(true);
    ReachLobby(false);
    Pump(1.0);
    ExpectBarShownWell(kLobby, "TopBar-DaTingUI");
}

TEST_F(TopBarDrawingTest, InTheWaitingRoom) {
    ReachLobby(false);
    OpenReading();
    Pump(kFrameSeconds);
    ExpectBarShownWell(kReading, "TopBar-GameReadingUI");
}

} // namespace
} // namespace bingo::test
